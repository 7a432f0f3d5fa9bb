// Pulled in by zelmarapp.test.script.include.js through "includejs".
function includedText() {
    return "Text éäè";
}
