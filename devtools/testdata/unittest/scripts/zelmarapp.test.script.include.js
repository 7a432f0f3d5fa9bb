// @id = zelmarapp.test.script.include
// @description = Description éäè
// @task = app.command
// @includejs = zelmarapp.test.script.included.js
// The included script gives the text; this file is saved in UTF-8 and its
// accented letters must reach the description and the result unchanged.
function exec(inData) {
    return includedText();
}
