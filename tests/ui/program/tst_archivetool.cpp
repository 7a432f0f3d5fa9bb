// One file out of a tar archive: the entries matching a pattern, a single
// match taken without asking, several offered in a list, and a damaged
// entry refused rather than imported empty.
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "ui/program/archivetool.h"
#include "ui/dialogs/dlginputbox.h"

#include <QBuffer>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>
#include <zlib.h>

namespace zt_archivetool {

// Builds the 512-byte ustar header of a regular file. Numbers are octal text at fixed offsets, and
// the zero fill supplies the end byte of each field and leaves unused fields empty.
QByteArray atHeader(const QByteArray &name, quint64 size)
{
    QByteArray h(512, '\0');
    // The name field holds 100 bytes; a longer name is cut there.
    std::memcpy(h.data(), name.constData(), size_t(qMin(name.size(), 100)));
    std::memcpy(h.data() + 100, "0000644", 7);
    std::memcpy(h.data() + 108, "0000000", 7);
    std::memcpy(h.data() + 116, "0000000", 7);
    // Eleven octal digits: a size of 4096 becomes "00000010000". Sizes needing more digits don't
    // fit this field.
    const QByteArray sizeText = QByteArray::number(size, 8).rightJustified(11, '0');
    std::memcpy(h.data() + 124, sizeText.constData(), 11);
    std::memcpy(h.data() + 136, "00000000000", 11);
    h[156] = '0';
    std::memcpy(h.data() + 257, "ustar", 5);
    std::memcpy(h.data() + 263, "00", 2);
    // The checksum is taken with its own eight bytes counted as blanks, so this comes after all
    // other fields are set and before the sum.
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    // The cast matters where char is signed: bytes above 127 would otherwise lower the sum.
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    // Six digits are enough, since 512 bytes of 255 add up to 130560, octal 377000. A zero byte
    // follows them, and the blank set before stays in the eighth place.
    const QByteArray sumText = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(h.data() + 148, sumText.constData(), 6);
    h[154] = '\0';
    return h;
}

QByteArray atEntry(const QByteArray &name, const QByteArray &data)
{
    QByteArray d = data;
    // Data fills whole 512-byte blocks: the four bytes of ":61:" get 508 zeros, while empty data
    // or an exact multiple gets none. The header still carries the unpadded length, which tells a
    // reader where the data ends.
    if (d.size() % 512)
        d.append(QByteArray(512 - d.size() % 512, '\0'));
    return atHeader(name, quint64(data.size())) + d;
}

class tst_ArchiveTool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the three-entry compressed archive written once in initTestCase and only read by the
    // tests.
    QString m_multi;

    // Writes the bytes under the given name in the temporary directory, compressed on request, and
    // returns the path, or an empty string when opening fails or the plain write falls short.
    QString scrivi(const QString &name, const QByteArray &bytes, bool gzip)
    {
        const QString p = m_dir.filePath(name);
        if (gzip) {
            gzFile gz = gzopen(QFile::encodeName(p).constData(), "wb");
            if (!gz)
                return QString();
            gzwrite(gz, bytes.constData(), unsigned(bytes.size()));
            // Closing flushes the remaining compressed data, so the path is returned only
            // afterwards.
            gzclose(gz);
            return p;
        }
        // The local QFile closes on return, before the caller opens the path.
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return p;
    }

    // Compares only the beginning of each listed message, so details that follow the fixed text
    // don't matter.
    static bool messaggio(const QString &start)
    {
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            if (ToolMgr::msgMgr->GetMessaggio(id).testo.startsWith(start))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // A manager that already exists is kept with its mode; only a new one is put in test mode.
        if (!ToolMgr::msgMgr) {
            ToolMgr::msgMgr = new MsgMgr;
            ToolMgr::msgMgr->SetTestMode(true);
        }
        // The entries are deliberately out of name order, so that the sorted list in choice()
        // proves something. The 1024 zero bytes are the two empty blocks that end a tar archive.
        m_multi = scrivi(QStringLiteral("data.tar.gz"),
                         atEntry("b.xml", "<b/>") + atEntry("a.sta", ":61:") + atEntry("c.xml", "<c/>")
                             + QByteArray(1024, '\0'),
                         true);
        QVERIFY(!m_multi.isEmpty());
    }
    void init()
    {
        // The refusal checks look at the message count and texts, so each test starts with an
        // empty list.
        ToolMgr::msgMgr->ClearList(true);
        // The callbacks set by tests capture their local variables by reference and must not
        // outlive them.
        ArchiveTool::SetScelta(nullptr);
    }
    void cleanupTestCase() { ArchiveTool::SetScelta(nullptr); }

    // One match: written without a dialog.
    void singleMatch()
    {
        int asked = 0;
        // The callback answers 0, as for Cancel, so an unexpected question would also make the
        // extraction fail.
        ArchiveTool::SetScelta([&](DlgInputBoxLista &) {
            ++asked;
            return 0;
        });
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(ArchiveTool::EstraiFile(&out, m_multi, QRegExp(QStringLiteral("*.sta"), Qt::CaseInsensitive,
                                                              QRegExp::Wildcard)));
        QCOMPARE(out.data(), QByteArray(":61:"));
        QCOMPARE(asked, 0);
    }

    // Several: offered sorted, with title and no free text; the chosen one
    // is written; Cancel gives false and writes nothing.
    void choice_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("second xml") << "*.xml" << 1 << true << QStringList{"b.xml", "c.xml"} << QByteArray("<c/>");
        QTest::newRow("cancel") << "*.xml" << 0 << false << QStringList{"b.xml", "c.xml"} << QByteArray();
        // Index 0 refers to the sorted list: a.sta is picked although it is the second entry in
        // the archive.
        QTest::newRow("empty pattern offers all") << "" << 0 << true << QStringList{"a.sta", "b.xml", "c.xml"}
                                                  << QByteArray(":61:");
    }
    void choice()
    {
        QFETCH(QString, pattern);
        QFETCH(int, pick);
        QFETCH(bool, accept);
        QFETCH(QStringList, offered);
        QFETCH(QByteArray, written);
        QStringList seen;
        QString title;
        // Stands in for the user: it records the title and the offered names, selects a row and
        // returns 1 to accept or 0 to cancel.
        ArchiveTool::SetScelta([&](DlgInputBoxLista &dialog) {
            title = dialog.windowTitle();
            QAbstractItemModel *model = dialog.valuesListView->model();
            for (int r = 0; r < model->rowCount(); ++r)
                seen << model->index(r, 0).data().toString();
            dialog.SetListaIndice(pick);
            return accept ? 1 : 0;
        });
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QCOMPARE(ArchiveTool::EstraiFile(&out, m_multi, QRegExp(pattern, Qt::CaseInsensitive, QRegExp::Wildcard)),
                 accept);
        QCOMPARE(seen, offered);
        QCOMPARE(title, QStringLiteral("Select file"));
        QCOMPARE(out.data(), written);
    }

    // Refusals: not a tar name (silent), not an archive, no match, and an
    // entry that cannot be read whole.
    void refused()
    {
        // A null device is enough for the first three cases, since none of them has an entry to
        // write.
        QVERIFY(!ArchiveTool::EstraiFile(nullptr, scrivi(QStringLiteral("data.zip"), "PK", false), QRegExp()));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
        QVERIFY(!ArchiveTool::EstraiFile(nullptr, m_multi, QRegExp(QStringLiteral("none"))));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
        QVERIFY(!ArchiveTool::EstraiFile(nullptr, scrivi(QStringLiteral("bad.tar"), "not a tar", false), QRegExp()));
        QVERIFY(messaggio(QStringLiteral("Invalid file format")));

        // An entry cut short: its header promises more than the file holds.
        ToolMgr::msgMgr->ClearList(true);
        // The header announces 4096 bytes but a single block of 512 follows. The check on the
        // buffer below makes sure that this part is not handed over.
        const QString cut = scrivi(QStringLiteral("cut.tar"), atHeader("s.sta", 4096) + QByteArray(512, 'x'), false);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(!ArchiveTool::EstraiFile(&out, cut, QRegExp()));
        QVERIFY(messaggio(QStringLiteral("Invalid file format")));
        QVERIFY(out.data().isEmpty());

        // A device that takes nothing: the entry is not reported as written.
        ToolMgr::msgMgr->ClearList(true);
        QBuffer closed;
        // A buffer opened for reading only rejects writes, so the entry is found and read but
        // can't be delivered.
        closed.open(QIODevice::ReadOnly);
        QVERIFY(!ArchiveTool::EstraiFile(&closed, m_multi, QRegExp(QStringLiteral("a.sta"))));
        QVERIFY(messaggio(QStringLiteral("Invalid file format")));
    }
};

} // namespace zt_archivetool

using zt_archivetool::tst_ArchiveTool;
ZEL_TEST(tst_ArchiveTool)
#include "tst_archivetool.moc"
