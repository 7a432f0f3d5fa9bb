// @id = zelmarapp.test.script.convert
// @description = The converter functions of Zelmar.Converter
// @task = app.command
// Each check compares a converter result with the value the de_CH
// settings give; the first difference ends the run with "@Error:".
function check(name, actual, expected) {
    if (actual !== expected)
        throw name + ": '" + actual + "' instead of '" + expected + "'";
}

function exec(inData) {
    var c = Zelmar.Converter;
    try {
        var table = c.csvToTable("date,text,amount\n2013-01-05,\"Coffee, tea\",12.50\n");
        check("csv lines", table.length, 2);
        check("csv values", table[1].join("|"), "2013-01-05|Coffee, tea|12.50");
        var fixed = c.flvToTable("AB  12\nCD  34", [4, 2]);
        check("fixed lines", fixed.length, 2);
        check("fixed values", fixed[1].join("|"), "CD  |34");
        check("lines", c.stringToLines("a\r\n\r\nb\nc").length, 3);
        check("local time", c.toLocaleTimeFormat("132431"), "13:24");
        check("internal time", c.toInternalTimeFormat("13:24"), "13:24:00");
        check("local number", c.toLocaleNumberFormat("1234567.5"), "1'234'567.50");
    } catch (e) {
        return "@Error: " + e;
    }
    return "ok";
}
