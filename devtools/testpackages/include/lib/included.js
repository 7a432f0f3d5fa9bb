// Pulled in by the package's main.js through "includejs".
function includedText() {
    return "Text éäè";
}
