// @id = zelmarapp.test.script.include.rcc
// @description = Description éäè
// @task = app.command
// @includejs = lib/included.js
// The package form of zelmarapp.test.script.include.js: the include is read
// from the package's own resources.
function exec(inData) {
    return includedText();
}
