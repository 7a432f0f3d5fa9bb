// @id = zelmarapp.test.script.createqml.rcc
// @description = Builds a QML view from the package
// @task = app.command
// A view from a file inside the package is allowed; the viewer is made but
// not run, so that the suite needs no user.
function exec(inData) {
    var viewer = Zelmar.Ui.createQml("zelmarapp.test.script.createqml.qml");
    if (!viewer)
        return "@Error: createQml gave no viewer";
    return "ok";
}
