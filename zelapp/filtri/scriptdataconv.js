// The script half of Zelmar.Converter: splitting text into lines and
// tables, joining tables into TSV and CSV text, and a few date and text
// helpers. The program evaluates this file after it has installed the
// native converter, and the functions are added to that same object; in an
// engine without it they go into plain objects made here.

var Zelmar = Zelmar || {};
if (!Zelmar.Converter)
    Zelmar.Converter = {};

(function (Converter) {

    // The maximal runs of characters other than CR and LF, in order.
    Converter.stringToLines = function (string) {
        if (!string)
            return [];
        var lines = string.match(/[^\r\n]+/g);
        return lines ? lines : [];
    };

    // An expression that finds the next of the given characters from its
    // lastIndex on (test then leaves lastIndex just past it). A "character"
    // of more than one, which no single character equals, is left out; each
    // caller names at least one of one character.
    function nextOf(characters) {
        var set = '';
        for (var i = 0; i < characters.length; ++i) {
            if (characters[i].length === 1)
                set += '\\u' + (0x10000 + characters[i].charCodeAt(0)).toString(16).substr(1);
        }
        return new RegExp('[' + set + ']', 'g');
    }

    // Comma-separated text into an array of lines, each an array of values.
    // A value enclosed in textdelim keeps separators and line breaks; inside
    // it a backslash takes the next character as it is. The first CR or LF
    // met is the line break; the other of the two is ignored, so CR LF and LF
    // endings give the same lines. A final line break adds no empty line.
    //
    // The characters that mean nothing here are taken in runs, each up to
    // the next one that means something, found by an expression: a few
    // statements a value, whatever its length.
    Converter.csvToTable = function (string, separator, textdelim) {
        if (!separator)
            separator = ',';
        if (!textdelim)
            textdelim = '"';
        var table = [];
        if (!string)
            return table;
        var plainEnd = nextOf([separator, textdelim, '\r', '\n']), textEnd = nextOf([textdelim, '\\']);
        var line = [];
        var value = '';
        var inText = false;
        var afterText = false;
        var escape = false;
        var lineFeedSeen = false;
        var lineBreak = '';
        var n = string.length;
        var end;
        for (var i = 0; i < n; ++i) {
            var c = string.charAt(i);
            if (inText) {
                if (escape) {
                    value += c;
                    escape = false;
                } else if (c === '\\') {
                    escape = true;
                } else if (c === textdelim) {
                    inText = false;
                    afterText = true;
                } else {
                    textEnd.lastIndex = i + 1;
                    end = textEnd.test(string) ? textEnd.lastIndex - 1 : n;
                    value += string.substring(i, end);
                    i = end - 1;
                }
            } else if (c === '\r' || c === '\n') {
                if (lineBreak === '')
                    lineBreak = c;
                if (c === lineBreak) {
                    if (!lineFeedSeen)
                        line.push(value);
                    table.push(line);
                    line = [];
                    value = '';
                    lineFeedSeen = true;
                    inText = false;
                    afterText = false;
                }
            } else {
                if (c === separator) {
                    line.push(value);
                    value = '';
                    afterText = false;
                } else if (c === textdelim) {
                    value = '';
                    inText = true;
                    afterText = false;
                } else if (afterText) {
                    afterText = false;
                } else {
                    plainEnd.lastIndex = i + 1;
                    end = plainEnd.test(string) ? plainEnd.lastIndex - 1 : n;
                    value += string.substring(i, end);
                    i = end - 1;
                }
                lineFeedSeen = false;
            }
        }
        if (!lineFeedSeen) {
            line.push(value);
            table.push(line);
        }
        return table;
    };

    // Fixed-length text: each line cut into consecutive pieces of the given
    // lengths (a piece past the end of the line is shorter or empty).
    Converter.flvToTable = function (string, fieldLengths) {
        var lines = Converter.stringToLines(string);
        var table = [];
        for (var i = 0; i < lines.length; ++i) {
            var row = [];
            var start = 0;
            for (var j = 0; j < fieldLengths.length; ++j) {
                row.push(lines[i].substr(start, fieldLengths[j]));
                start += fieldLengths[j];
            }
            table.push(row);
        }
        return table;
    };

    // Every word (a run without space, the characters from apostrophe to full
    // stop, comma, semicolon, CR and LF) with its first character in upper
    // case and the rest in lower case; words with a digit stay as they are.
    Converter.stringToCamelCase = function (string) {
        return string.replace(/[^ '-\.,;\n\r]+/g, function (word) {
            if (/[0-9]/.test(word))
                return word;
            return word.charAt(0).toUpperCase() + word.substr(1).toLowerCase();
        });
    };

    // The first character in upper case, the rest in lower case; an empty
    // text is an error.
    Converter.stringToTitleCase = function (string) {
        return string[0].toUpperCase() + string.substr(1).toLowerCase();
    };

    // Tab-separated text, one line per row; tabs and line breaks inside a value
    // become defaultChar (a space by default). Values must be texts. A value
    // without a tab or line break, the most common, is taken as it is, in
    // one statement.
    Converter.tableToTsv = function (table, defaultChar) {
        if (defaultChar === undefined)
            defaultChar = ' ';
        var breaks = /[\t\n\r]/, everyBreak = /[\t\n\r]/g;
        var lines = [];
        for (var i = 0; i < table.length; ++i) {
            var row = table[i];
            var values = [];
            for (var j = 0, value; j < row.length; ++j)
                values[j] = typeof (value = row[j]) === 'string' && !breaks.test(value) ? value
                                                                                       : value.replace(everyBreak, defaultChar);
            lines[i] = values.join('\t') + '\n';
        }
        return lines.join('');
    };

    // Comma-separated text, one line per row. A value holding a comma, a double
    // quote, CR or LF is enclosed in double quotes with its quotes doubled, so
    // that a reader of such text gets the value back unchanged.
    Converter.tableToCsv = function (table) {
        var lines = [];
        for (var i = 0; i < table.length; ++i) {
            var row = table[i];
            var values = [];
            for (var j = 0; j < row.length; ++j) {
                var value = row[j];
                if (/[,"\r\n]/.test(value))
                    value = '"' + value.replace(/"/g, '""') + '"';
                values.push(value);
            }
            lines.push(values.join(','));
            lines.push('\n');
        }
        return lines.join('');
    };

    // A readable text of a value: arrays one element a line, nested arrays
    // indented by three spaces more.
    Converter.arrayToFormattedString = function (value, ident) {
        if (ident === undefined)
            ident = '';
        if (value === undefined)
            return '';
        if (value instanceof Array) {
            var text = ident + '[\n';
            for (var i = 0; i < value.length; ++i)
                text += Converter.arrayToFormattedString(value[i], ident + '   ');
            return text + ident + ']\n';
        }
        return ident + value.toString() + '\n';
    };

    // The year, month and day texts of a date in one of the known formats.
    function dateParts(value, format) {
        if (format === 'YYYY-MM-DD')
            return [value.substr(0, 4), value.substr(5, 2), value.substr(8, 2)];
        if (format === 'DD.MM.YYYY')
            return [value.substr(6, 4), value.substr(3, 2), value.substr(0, 2)];
        if (format === 'YYYYMMDD')
            return [value.substr(0, 4), value.substr(4, 2), value.substr(6, 2)];
        return null;
    }

    // A local date at midnight from a text in format ("YYYY-MM-DD" by default,
    // "DD.MM.YYYY" or "YYYYMMDD"); anything else gives the current date and time.
    Converter.stringToDate = function (value, format) {
        if (format === undefined)
            format = 'YYYY-MM-DD';
        if (value === undefined)
            return new Date();
        var length = format === 'YYYYMMDD' ? 8 : 10;
        var parts = value.length === length ? dateParts(value, format) : null;
        if (!parts)
            return new Date();
        return new Date(parseInt(parts[0], 10), parseInt(parts[1], 10) - 1, parseInt(parts[2], 10));
    };

    // A date text from inputFormat ("YYYY-MM-DD" by default) into outputFormat
    // ("YYYYMMDD" by default, or "DDMM"); another output format gives "".
    Converter.changeDateFormat = function (string, inputFormat, outputFormat) {
        if (inputFormat === undefined)
            inputFormat = 'YYYY-MM-DD';
        if (outputFormat === undefined)
            outputFormat = 'YYYYMMDD';
        if (string.length < inputFormat.length)
            return '';
        var parts = dateParts(string, inputFormat);
        if (!parts)
            parts = ['', '', ''];
        if (outputFormat === 'DDMM')
            return parts[2] + parts[1];
        if (outputFormat === 'YYYYMMDD')
            return parts[0] + parts[1] + parts[2];
        return '';
    };

    // One line per object: the texts of the fields of fieldList the object has
    // (inherited ones too); names it lacks are skipped.
    Converter.objectsToTable = function (objectArray, fieldList) {
        var table = [];
        if (!objectArray || !fieldList || objectArray.length === 0 || fieldList.length === 0)
            return table;
        for (var i = 0; i < objectArray.length; ++i) {
            var object = objectArray[i];
            var line = [];
            for (var j = 0; j < fieldList.length; ++j) {
                if (fieldList[j] in object)
                    line.push(String(object[fieldList[j]]));
            }
            table.push(line);
        }
        return table;
    };

    // A local Date from a date "yyyyMMdd" or "yyyy-MM-dd" and a time
    // "hh:mm[:ss[.zzz]]" or "hhmm[ss[zzz]]"; null when the date is neither.
    Converter.toDate = function (date, time) {
        if (typeof date !== 'string')
            return null;
        var result = null;
        if (date.length === 8)
            result = new Date(Number(date.substr(0, 4)), Number(date.substr(4, 2)) - 1, Number(date.substr(6)));
        else if (date.length === 10)
            result = new Date(Number(date.substr(0, 4)), Number(date.substr(5, 2)) - 1, Number(date.substr(8)));
        if (!result || typeof time !== 'string')
            return result;
        if (time.indexOf(':') >= 0) {
            if (time.length >= 5)
                result.setHours(Number(time.substr(0, 2)), Number(time.substr(3, 2)));
            if (time.length >= 8)
                result.setSeconds(Number(time.substr(6, 2)));
            if (time.length === 12)
                result.setMilliseconds(Number(time.substr(9, 3)));
        } else {
            if (time.length >= 4)
                result.setHours(Number(time.substr(0, 2)), Number(time.substr(2, 2)));
            if (time.length >= 6)
                result.setSeconds(Number(time.substr(4, 2)));
            if (time.length >= 9)
                result.setMilliseconds(Number(time.substr(6, 3)));
        }
        return result;
    };

})(Zelmar.Converter);
