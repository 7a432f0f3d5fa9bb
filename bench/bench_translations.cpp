// Times the translation tools on large translation files: the check and
// the two inspection models over 100,000 messages in each of two files, the
// data-analysis filter and grouping over the data model, and the longest
// common part of two cells of 20,000 characters. Prints the best of three.
#include "devtools/dlganalizzadati.h"
#include "devtools/translations_test.h"
#include "devtools/translationtools.h"

#include "booksgen.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Only whole contexts of 100 messages are written: 100,000 messages give 1,000 contexts, and a
// count that is not a multiple of 100 loses its remainder. A file that cannot be opened ends the
// program.
void writeTs(const QString &path, const QString &lang, int messages)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n";
    for (int c = 0; c < messages / 100; ++c) {
        out += "<context><name>Context" + QByteArray::number(c) + "</name>\n";
        for (int m = 0; m < 100; ++m) {
            // The number runs on through the whole file, so message 34 of context 12 is 1234 and
            // no two source texts are equal.
            const QByteArray n = QByteArray::number(c * 100 + m);
            out += "<message><location filename=\"file" + QByteArray::number(c) + ".cpp\" line=\"" + n + "\"/>";
            // The order of the tests matters: multiples of 3 are taken first, so the unfinished
            // branch gets only multiples of 7 that are not also multiples of 3. Each context thus
            // has 34 messages of three parts, 10 unfinished and 56 plain.
            if (m % 3 == 0)
                out += "<source>Field" + n + ";Field " + n + ";Long field " + n + "</source><translation>" +
                       lang.toUtf8() + n + ";Campo " + n + ";Campo lungo " + n + "</translation>";
            else if (m % 7 == 0)
                out += "<source>Text " + n + "</source><translation type=\"unfinished\"></translation>";
            else
                out += "<source>Text " + n + "</source><translation>Testo " + lang.toUtf8() + " " + n +
                       "</translation>";
            out += "</message>\n";
        }
        out += "</context>\n";
    }
    out += "</TS>\n";
    f.write(out);
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt chooses its platform plug-in while QApplication is constructed, so this has to come
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const int messages = 100000;
    const QStringList files{dir.filePath(QStringLiteral("zel7000de.ts")), dir.filePath(QStringLiteral("zel7000it.ts"))};
    writeTs(files.at(0), QStringLiteral("De"), messages);
    writeTs(files.at(1), QStringLiteral("It"), messages);

    QStringList lines;
    const double check = benchBestOf(3, [&] {
        // Emptied for each run, so the printed number of lines is that of one check and not of
        // three.
        lines.clear();
        TestTranslations::checkFiles(files, lines);
    });
    std::unique_ptr<QStandardItemModel> data;
    const double dataModel = benchBestOf(3, [&] { data = ModelloDatiTraduzioni(files); });
    const double sideBySide = benchBestOf(3, [&] { ModelloTraduzioniAffiancate(files); });

    // The dialog is given the model itself, so data is declared before it and outlives it.
    DlgAnalizzaDati dlg(*data);
    OperazioneFiltroDati search;
    search.tipo = OperazioneFiltroDati::Visualizza;
    search.confronto = OperazioneFiltroDati::Contiene;
    // The cells are written with a capital C, so they match only if the comparison ignores case.
    search.valori = QStringList{QStringLiteral("campo lungo 9")};
    search.colonna = -1;
    const double filter = benchBestOf(3, [&] { dlg.SetFiltro({search}); });
    // Read here because the filter is removed further down.
    const int filtered = dlg.Proxy()->rowCount();
    const double grouping = benchBestOf(3, [&] { dlg.RaggruppaDati(dlg.Proxy(), {1}); });
    // The empty list lifts the filter before the second grouping.
    dlg.SetFiltro({});
    const double groupingAll = benchBestOf(3, [&] { dlg.RaggruppaDati(dlg.Proxy(), {1}); });

    QString a(20000, QLatin1Char('a'));
    QString b(20000, QLatin1Char('b'));
    // Five characters replace five, so both texts keep their length. One is otherwise all "a" and
    // the other all "b", which leaves "Conto" as the only common part, at the far-apart positions
    // 15000 and 3.
    a.replace(15000, 5, QStringLiteral("Conto"));
    b.replace(3, 5, QStringLiteral("Conto"));
    const double common = benchBestOf(3, [&] { DlgAnalizzaDati::TrovaMassimaStringaComune(a, b); });

    std::printf("translation check, 2 x %d messages: %.0f ms (%d lines)\n", messages, check, int(lines.size()));
    std::printf("data model, %d rows: %.0f ms\n", int(data->rowCount()), dataModel);
    std::printf("side-by-side model: %.0f ms\n", sideBySide);
    std::printf("filter show-contains over every column: %.0f ms (%d rows left)\n", filter, filtered);
    std::printf("grouping by context of the filtered rows: %.0f ms\n", grouping);
    std::printf("grouping by context of all rows: %.0f ms (%d groups)\n", groupingAll,
                dlg.ModelloRaggruppamento()->rowCount());
    std::printf("longest common part of 2 x 20,000 characters: %.0f ms\n", common);
    return 0;
}
