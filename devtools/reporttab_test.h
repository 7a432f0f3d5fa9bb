/*
 * Runs Report::TextFormat through small tables of texts and expected results. The test slots hand
 * a formatter to one shared helper, which may load a new format, checks the requested flags and
 * then compares the formatted texts. Within a slot the same formatter passes through several
 * formats in turn, so anything left over from the previous format would show in the next
 * comparison. Steps are joined with ||, so the first failing step ends its slot.
 */
#pragma once
// Regression suite of the cell text formats of report tables (":6:",
// ":-7:ellipsis:", ":link:file:4:"): a positive length keeps the first
// characters, a negative one the last, the ellipsis counts within the
// length, the file name is taken before the length, and link with symbol
// shows ">>". Every SetFormat starts from a blank format.

#include "base/reportouttools/reporttabdati.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

#include <initializer_list>
#include <utility>

class TestTextFormat : public QObject
{
    Q_OBJECT

    enum Flags { None = 0, Valid = 1, Link = 2, NoLink = 4, Symbol = 8, NoSymbol = 16 };
    using Cases = std::initializer_list<std::pair<const char *, const char *>>;

    // It has 21 characters and its last part, "test.pdf", has 8; the expected cuts below are
    // counted from these.
    static constexpr const char *P = "C:/Documenti/test.pdf";

    // Sets the format (unless null), checks the flags asked for in the order
    // valid, link, symbol, then formats each text; false after a failure.
    static bool step(Report::TextFormat &textFormatter, const char *format, int flags, Cases cases, int times = 1)
    {
        // Null and "" differ here: null keeps the format the object already has, while "" is still
        // passed to SetFormat and replaces it.
        if (format)
            textFormatter.SetFormat(QString::fromLatin1(format));
        // QVERIFY returns without a value and so cannot be used in a function returning bool; the
        // function behind the macro is called directly.
        if ((flags & Valid) && !QTest::qVerify(textFormatter.IsValid(), "textFormatter.IsValid()", "", __FILE__,
                                                __LINE__))
            return false;
        // Link and NoLink are separate bits, so leaving out both means the link state is not
        // checked at all. Symbol and NoSymbol work the same way.
        if ((flags & Link) && !QTest::qVerify(textFormatter.IsLink(), "textFormatter.IsLink()", "", __FILE__, __LINE__))
            return false;
        if ((flags & NoLink)
            && !QTest::qVerify(!textFormatter.IsLink(), "!textFormatter.IsLink()", "", __FILE__, __LINE__))
            return false;
        if ((flags & Symbol)
            && !QTest::qVerify(textFormatter.ShowSymbol(), "textFormatter.ShowSymbol()", "", __FILE__, __LINE__))
            return false;
        if ((flags & NoSymbol)
            && !QTest::qVerify(!textFormatter.ShowSymbol(), "!textFormatter.ShowSymbol()", "", __FILE__, __LINE__))
            return false;
        for (const auto &c : cases) {
            for (int k = 0; k < times; ++k) {
                // A failure is reported at this helper's own line, so the input is put into the
                // message to tell which row failed. The named arrays keep the buffers alive while
                // qCompare reads them.
                const QByteArray actual = QByteArray("textFormatter.Format(\"") + c.first + "\")";
                const QByteArray expected = QByteArray("QString(\"") + c.second + "\")";
                if (!QTest::qCompare(textFormatter.Format(QString::fromLatin1(c.first)), QString::fromLatin1(c.second),
                                     actual.constData(), expected.constData(), __FILE__, __LINE__))
                    return false;
            }
        }
        return true;
    }

private slots:
    void testConstructor()
    {
        Report::TextFormat textFormatter;
        step(textFormatter, nullptr, Valid | NoLink | NoSymbol, { { "C:/test", "C:/test" } });
    }

    void testConstructorQString()
    {
        Report::TextFormat textFormatter(QStringLiteral(":link:symbol:"));
        step(textFormatter, nullptr, Valid | Link | Symbol, { { "C:/test", ">>" } });
    }

    void testFormatClip()
    {
        Report::TextFormat textFormatter;
        const int plain = Valid | NoLink | NoSymbol;
        // Repeating ":6:" shows that loading the same format again changes nothing. "aaa" is
        // shorter than 6 and comes back whole. The later "" and ":0:" must lift the cut to one
        // character left by ":-1:"; their flags are not checked.
        if (!step(textFormatter, nullptr, None, { { P, P } })
            || !step(textFormatter, ":6:", plain, { { P, "C:/Doc" }, { "aaa", "aaa" }, { "", "" } })
            || !step(textFormatter, ":6:", plain, { { P, "C:/Doc" }, { "aaa", "aaa" }, { "", "" } })
            || !step(textFormatter, ":-7:", plain, { { P, "est.pdf" }, { "aaa", "aaa" }, { "", "" } })
            || !step(textFormatter, ":-1:", Valid, { { P, "f" }, { "aaa", "a" }, { "", "" } })
            || !step(textFormatter, "", None, { { P, P } }) || !step(textFormatter, ":0:", None, { { P, P } }))
            return;
        step(textFormatter, "0", None, { { P, P } });
    }

    void testFormatEllipsis()
    {
        Report::TextFormat textFormatter;
        const int plain = Valid | NoLink | NoSymbol;
        // With length 6, three characters remain beside the three dots: "C:/" + "...". With -7 the
        // dots come first, followed by the last four characters, ".pdf". Length 1 has no room for
        // the dots, yet they are written in full, while an empty text stays empty.
        if (!step(textFormatter, ":6:ellipsis:", plain, { { P, "C:/..." }, { "aaa", "aaa" }, { "", "" } })
            || !step(textFormatter, ":-7:ellipsis:", plain, { { P, "....pdf" }, { "aaa", "aaa" }, { "", "" } })
            || !step(textFormatter, ":1:ellipsis:", plain, { { P, "..." }, { "aaa", "..." }, { "", "" } }))
            return;
        // The empty first field of "::link" is accepted. The file name has 8 characters, over the
        // limit of 7, so 4 are kept and the dots added.
        step(textFormatter, "::link:file:7:ellipsis:", Valid | Link | NoSymbol,
             { { P, "test..." }, { "aaa", "aaa" }, { "", "" } });
    }

    void testFormatLink()
    {
        Report::TextFormat textFormatter;
        // The step after ":link:symbol:" expects the symbol flag to be off again, so this order
        // also checks that SetFormat clears it.
        if (!step(textFormatter, ":link:", Valid | Link | NoSymbol, { { P, P } })
            || !step(textFormatter, ":link:symbol:", Valid | Link | Symbol, { { P, ">>" } })
            || !step(textFormatter, ":link:file:", Valid | Link | NoSymbol, { { P, "test.pdf" } })
            || !step(textFormatter, ":link:file:4:", Valid | Link | NoSymbol, { { P, "test" } }))
            return;
        step(textFormatter, ":link:file:-4:", Valid | Link | NoSymbol, { { P, ".pdf" } });
    }

    void testFormatFile()
    {
        Report::TextFormat textFormatter;
        const int plain = Valid | NoLink | NoSymbol;
        // Formatting twice gives the same text: formatting leaves the format
        // as it was.
        if (!step(textFormatter, ":file:", plain, { { P, "test.pdf" } }, 2)
            || !step(textFormatter, ":file:3:", plain, { { P, "tes" } }, 2))
            return;
        step(textFormatter, ":file:-5:", plain, { { P, "t.pdf" } }, 2);
    }

    void testParseFormat()
    {
        Report::TextFormat textFormatter;
        if (!step(textFormatter, ":link:symbol:", Valid | Link | Symbol, { { "C:/test", ">>" } }))
            return;
        // An empty format counts as valid and must remove both link and symbol set by the step
        // before.
        step(textFormatter, "", Valid | NoLink | NoSymbol, { { "C:/test", "C:/test" } });
    }
};
