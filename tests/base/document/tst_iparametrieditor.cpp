/*
 * Checks how an editor moves its record to and from a list of named compositions. The fixture
 * builds a document and a list holding one composition, "Annual"; the tests then load it, clear
 * the editor, store a new name or hand over to the manager hook. Two small editors cover both
 * cases: one offers a record through paramDlgXml(), the other keeps the base class answer and must
 * change nothing. The hook is static, thus shared between editors, and is removed after each test.
 */
#include "common/zeltest.h"
#include "base/document/iparametrieditor.h"
#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/document/zelcartella.h"

#include <QtTest>

namespace zt_iparametrieditor {

// An editor over a plain record, and one without any.
class EditorRecord : public IParametriEditor
{
public:
    ParametriDlgXML record;
    ParametriDlgXML *paramDlgXml() override { return &record; }
};

class EditorSenza : public IParametriEditor
{
};

struct DocPreferiti
{
    // doc is declared before list, so it exists when list takes its address, and this body runs
    // after both are built. "Annual" is set in the list but not saved, so a test starts with a
    // changed list. The false set here is the opposite of a cleared record's true, which lets the
    // tests tell a loaded record from a default one.
    DocPreferiti()
    {
        doc.SysKey_CreateUnit();
        ParametriDlgXML r;
        r.csDescrizioneParametri = QStringLiteral("Whole year");
        r.apriDialogoImpostazioni = false;
        list.SetParametriPreferito(QStringLiteral("Annual"), r);
    }
    ZelCartella doc{OpzioniCreaCartella()};
    IPreferiti list{&doc, QStringLiteral("AccountingReport"), QStringLiteral("Report")};
};

// The hook installed below captures nothing, so its answer goes in and its finding comes out
// through these two.
bool g_managerCalled = false;
bool g_managerAnswer = false;

class TestIParametriEditor : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function, even a failed one, so a hook cannot leak into the
    // next test.
    void cleanup() { IParametriEditor::SetGestore(nullptr); }

    void withoutRecordNothingMoves()
    {
        DocPreferiti d;
        EditorSenza editor;
        QVERIFY(!editor.SetParametri(d.list, QStringLiteral("Annual")));
        QVERIFY(!editor.GetParametri(d.list, QStringLiteral("New")));
        QVERIFY(!d.list.EsistePreferito(QStringLiteral("New")));
        editor.ClearParametri();
        editor.SetParametriDescription(QStringLiteral("x"));
        QCOMPARE(editor.GetNomePreferito(), QString());
        QVERIFY(!editor.ModificaParametri(nullptr));
        QString name = QStringLiteral("Annual");
        QVERIFY(!editor.ModificaPreferito(d.list, name, nullptr));
        QCOMPARE(name, QStringLiteral("Annual"));
    }

    void setParametriLoadsOnlyAnExistingName()
    {
        DocPreferiti d;
        EditorRecord editor;
        QVERIFY(editor.SetParametri(d.list, QStringLiteral("Annual")));
        QCOMPARE(editor.GetNomePreferito(), QStringLiteral("Annual"));
        QCOMPARE(editor.record.csDescrizioneParametri, QStringLiteral("Whole year"));
        QCOMPARE(editor.record.apriDialogoImpostazioni, false);

        // Unknown or differently written names change neither the record
        // nor the remembered name.
        editor.record.csDescrizioneParametri = QStringLiteral("typed");
        // "annual" differs from the stored "Annual" only in case, so the lookup must be
        // case-sensitive.
        for (const QString &name : {QStringLiteral("Budget"), QStringLiteral("annual"), QString()}) {
            QVERIFY(!editor.SetParametri(d.list, name));
            QCOMPARE(editor.GetNomePreferito(), QStringLiteral("Annual"));
            QCOMPARE(editor.record.csDescrizioneParametri, QStringLiteral("typed"));
        }
    }

    void clearGivesDefaultsUnderTheDefaultName()
    {
        DocPreferiti d;
        EditorRecord editor;
        QVERIFY(editor.SetParametri(d.list, QStringLiteral("Annual")));
        editor.ClearParametri();
        QCOMPARE(editor.GetNomePreferito(), QStringLiteral("Default"));
        QCOMPARE(editor.record.csDescrizioneParametri, QString());
        QCOMPARE(editor.record.apriDialogoImpostazioni, true);
        // The list treats that name as an empty proposal: its description.
        QCOMPARE(d.list.GetNomeNuovoPreferito(editor.GetNomePreferito()), QStringLiteral("Report"));
    }

    void getParametriCreatesAndDescriptionIsWritten()
    {
        DocPreferiti d;
        EditorRecord editor;
        // The fixture leaves the list changed. Saving first clears that flag, so the later
        // Modificato() can only come from GetParametri().
        d.list.Salva(false);
        QVERIFY(!d.list.Modificato());
        editor.SetParametriDescription(QStringLiteral("Quarter"));
        // The record travels from the editor into the list here, and the name need not exist yet;
        // SetParametri() goes the other way.
        QVERIFY(editor.GetParametri(d.list, QStringLiteral("Q1")));
        QVERIFY(d.list.Modificato());
        ParametriDlgXML read;
        QVERIFY(d.list.GetParametriPreferito(QStringLiteral("Q1"), read));
        QCOMPARE(read.csDescrizioneParametri, QStringLiteral("Quarter"));
        QCOMPARE(d.list.GetNomiPreferiti(), (QStringList{QStringLiteral("Annual"), QStringLiteral("Q1")}));
    }

    void managerRunsThroughTheInstalledHook()
    {
        DocPreferiti d;
        EditorRecord editor;
        // No manager installed (batch): nothing to run.
        QVERIFY(!editor.GestisciParametri(d.list, nullptr));
        IParametriEditor::SetGestore([](IPreferiti &list, IParametriEditor &e, QWidget *) {
            g_managerCalled = list.Id() == QLatin1String("AccountingReport") && e.paramDlgXml();
            return g_managerAnswer;
        });
        g_managerAnswer = true;
        // The hook's answer is the result of the call. Both true and false are tried, so a fixed
        // result could not pass.
        QVERIFY(editor.GestisciParametri(d.list, nullptr));
        QVERIFY(g_managerCalled);
        g_managerAnswer = false;
        QVERIFY(!editor.GestisciParametri(d.list, nullptr));
    }
};

} // namespace zt_iparametrieditor

using zt_iparametrieditor::TestIParametriEditor;

ZEL_TEST_GUILESS(TestIParametriEditor)
#include "tst_iparametrieditor.moc"
