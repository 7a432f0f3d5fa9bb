// @id = zelmarapp.test.script.createqml
// @description = Builds a QML view from a plain folder
// @task = app.command
// A QML view is accepted only from a resource package: from this plain
// folder createQml raises an error, and the run fails.
function exec(inData) {
    Zelmar.Ui.createQml("zelmarapp.test.script.createqml.qml");
    return "ok";
}
