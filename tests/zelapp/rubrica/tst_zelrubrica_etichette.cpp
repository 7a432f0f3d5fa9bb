// The label compositions of address books and label lists: the presets a
// new document starts with, the default label texts, the guess of the label
// kind, the two older label slots kept in the system keys, and the turning
// of those slots into compositions for documents that no version 7 saved.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/rubrica/strustampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtTest/QtTest>

namespace zt_zelrubrica_etichette {

namespace {

// A number in angle brackets stands for the column of that number, so "<1017> <1018>" puts two
// fields on one line. There is no line break at the end, while kLabelsText ends with one; the
// texts are compared exactly, so this difference counts. 1013 is missing because an address book
// has no such column.
const QString kAddressText = QStringLiteral("<1024>\n<1011> <1009>\n<1012>\n<1014>\n<1015>\n<1016>\n<1017> <1018>\n<1020>");
const QString kLabelsText =
    QStringLiteral("<1010>\n<1011>\n<1012>\n<1013>\n<1014>\n<1015>\n<1016>\n<1017>\n<1018>\n");

// Gives null for a null document and for a document of another type, so one check of the result
// covers both cases.
ZelRubrica *tipo(ZelCartella *doc)
{
    return doc ? dynamic_cast<ZelRubrica *>(doc->GetZelAction()) : nullptr;
}

// Reads a composition by name and returns it by value, so the result can outlive the document. The
// success of the reading is not reported: a test sees a missing name by its values, for example -1
// labels across where 3 are expected.
StruStampaEtichette composizione(ZelRubrica *type, const QString &name)
{
    StruStampaEtichette r;
    r.nrLabelOriz = -1; // told apart from a composition that was read
    type->PreferitiEtichette().GetParametriPreferito(name, r);
    return r;
}

// Overwrites the system key that holds the compositions; its name is the id that PreferitiGetParam
// takes. A new document already has its presets, so without this step a test could not tell them
// from those a conversion adds.
void svuotaComposizioni(ZelCartella *doc)
{
    doc->SysKey_SetValue(QString(), QStringLiteral("PREFERITI"), QStringLiteral("RubricaStampaEtichette"), QString());
}

} // namespace

// Two stores are tested together: the named compositions, reached through PreferitiEtichette, and
// the two numbered slots, reached through GetEtichetta and SetEtichetta. The conversion tests join
// them, since there each slot of an older document turns into a composition.
class TestZelRubricaEtichette : public QObject
{
    Q_OBJECT

    ZelCartella *nuovo(int subType) { return m_avvio.nuovo(QStringLiteral("400.%1").arg(subType)); }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void presetsOfEachKind_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("guess");
        // The guess is 2 for address books, 1 for label lists and 0 for data lists, and the preset
        // text follows it.
        QTest::newRow("address book") << 120
                                      << QStringList{"Address on A4", "Envelope C5", "Envelope C6", "Labels 3x7",
                                                     "Labels 3x8"}
                                      << kAddressText << 2;
        QTest::newRow("labels") << 110 << QStringList{"Labels 3x7", "Labels 3x8"} << kLabelsText << 1;
        // A data list gets the same two sheet layouts as a label list, but with no text, as it has
        // none of the fields the default texts name.
        QTest::newRow("data") << 100 << QStringList{"Labels 3x7", "Labels 3x8"} << QString() << 0;
    }
    void presetsOfEachKind()
    {
        QFETCH(int, subType);
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QFETCH(int, guess);
        ZelCartella *doc = nuovo(subType);
        ZelRubrica *type = tipo(doc);
        QVERIFY(type);
        QCOMPARE(type->GuessTipoEtichetta(), guess);
        const IPreferiti list = type->PreferitiEtichette();
        QCOMPARE(list.Descrizione(), QStringLiteral("Label"));
        QCOMPARE(list.GetNomiPreferiti(), names);
        // The same list must be reached by its id through the general call, not just through the
        // type's own method.
        QCOMPARE(type->PreferitiGetParam(QStringLiteral("RubricaStampaEtichette")).GetNomiPreferiti(), names);
        for (const QString &name : names) {
            const StruStampaEtichette r = composizione(type, name);
            QCOMPARE(r.testoLabel, text);
            QCOMPARE(r.margineLabelSx, 50.0);
            QCOMPARE(r.margineLabelAlto, 50.0);
            // Text is centred from top to bottom but not from left to right.
            QVERIFY(!r.isCenterTextOriz && r.isCenterTextVert);
        }
        const StruStampaEtichette labels = composizione(type, QStringLiteral("Labels 3x7"));
        QCOMPARE(labels.nrLabelOriz, 3);
        QCOMPARE(labels.nrLabelVert, 7);
        // One comparison for two margins: the presets for label sheets start at the very edge of
        // the paper.
        QCOMPARE(labels.margineFoglioAlto + labels.margineFoglioSx, 0.0);
        QVERIFY(!labels.isLandscape);
        // Slots: plain defaults for address books and label lists.
        const StruStampaEtichette defaults;
        StruStampaEtichette slot;
        QVERIFY(type->GetEtichetta(1, slot));
        // For a data list slot 0 counts as empty. The two other kinds must give the values of a
        // newly constructed StruStampaEtichette, so a change of those defaults needs no change
        // here.
        if (subType == 100) {
            QVERIFY(type->GetEtichettaStampa(0).IsEmpty());
        } else {
            QCOMPARE(slot.nrLabelVert, defaults.nrLabelVert);
            QCOMPARE(slot.margineLabelDx, defaults.margineLabelDx);
            QVERIFY(slot.testoLabel.isEmpty());
        }
        // Reading presets and slots must not mark the document as modified.
        QVERIFY(!doc->IsModified());
    }

    void envelopes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<double>>("sheet"); // top, bottom, left, right
        QTest::addColumn<bool>("landscape");
        QTest::newRow("C5") << "Envelope C5" << QList<double>{750, 300, 1250, 200} << true;
        QTest::newRow("C6") << "Envelope C6" << QList<double>{550, 200, 700, 200} << true;
        QTest::newRow("A4") << "Address on A4" << QList<double>{550, 2200, 1250, 200} << false;
    }
    void envelopes()
    {
        QFETCH(QString, name);
        QFETCH(QList<double>, sheet);
        QFETCH(bool, landscape);
        ZelRubrica *type = tipo(nuovo(120));
        const StruStampaEtichette r = composizione(type, name);
        // An envelope or a letter sheet is treated as a sheet with a single label, placed by the
        // sheet margins.
        QCOMPARE(r.nrLabelOriz, 1);
        QCOMPARE(r.nrLabelVert, 1);
        // The extra brackets are needed: the preprocessor would take the commas between the braces
        // for separators of macro arguments.
        QCOMPARE((QList<double>{r.margineFoglioAlto, r.margineFoglioBasso, r.margineFoglioSx, r.margineFoglioDx}),
                 sheet);
        QCOMPARE(r.margineLabelDx, 50.0);
        QCOMPARE(r.isLandscape, landscape);
    }

    void defaultTextsReplaceTheComposition()
    {
        StruStampaEtichette r;
        // The structure gets a field, a flag and a layout value first, so that the checks can tell
        // what the call replaces from what it leaves alone.
        r.AggiungiCampiLabel(1011);
        r.preservaLineFeeds = true;
        r.nrLabelOriz = 2;
        ZelRubrica::CreateEtichetteCampiInd(r);
        QCOMPARE(r.testoLabel, kAddressText);
        // The text takes the place of the older list of fields, which must therefore be emptied.
        // The layout is kept: nrLabelOriz is still 2.
        QVERIFY(r.campiLabel.IsEmpty());
        QVERIFY(!r.preservaLineFeeds);
        QCOMPARE(r.nrLabelOriz, 2);
        // Called on the same structure, which still has the address text. The label text must
        // replace it and not be added to it.
        ZelRubrica::CreateEtichetteCampiEtic(r);
        QCOMPARE(r.testoLabel, kLabelsText);
    }

    void otherIdHasNoList()
    {
        ZelRubrica *type = tipo(nuovo(120));
        // An id the type does not know gives a list without document, id or names, so callers can
        // still ask it for names.
        const IPreferiti other = type->PreferitiGetParam(QStringLiteral("ArchiviaPdf"));
        QVERIFY(!other.GetZelCartella());
        QVERIFY(other.Id().isEmpty());
        QVERIFY(other.GetNomiPreferiti().isEmpty());
    }

    void slotsAreKeptInTheFile()
    {
        ZelCartella *doc = nuovo(120);
        ZelRubrica *type = tipo(doc);
        StruStampaEtichette r;
        r.nrLabelOriz = 2;
        r.margineFoglioSx = 125;
        r.AggiungiCampiLabel(1011);
        // The field list holds column numbers and control codes side by side; this one ends a
        // line.
        r.AggiungiCampiLabel(StruStampaEtichette::CODICE_FINERIGA);
        type->SetEtichetta(1, r);
        QVERIFY(doc->IsModified());
        // Other slots are refused.
        StruStampaEtichette untouched;
        untouched.nrLabelOriz = 9;
        // Slots are 0 and 1. For another number the call returns false and must not write to the
        // structure, so the 9 set above stays.
        QVERIFY(!type->GetEtichetta(2, untouched));
        QCOMPARE(untouched.nrLabelOriz, 9);
        const QString path = m_avvio.path(QStringLiteral("slots.ab"));
        QVERIFY(doc->SalvaInFile(path, false, false));
        m_avvio.rilascia();

        ZelCartella *read = m_avvio.apri(path);
        ZelRubrica *readType = tipo(read);
        QVERIFY(readType);
        StruStampaEtichette back;
        QVERIFY(readType->GetEtichetta(1, back));
        QCOMPARE(back.nrLabelOriz, 2);
        QCOMPARE(back.margineFoglioSx, 125.0);
        // r is a local value, so it can still be compared after the document it was stored in has
        // been released.
        QVERIFY(back.campiLabel.ContentIsSame(r.campiLabel));
        // Slot 0 was not set and must read as the default 3. back held 2 from slot 1, so the 3 can
        // only come from this call.
        QVERIFY(readType->GetEtichetta(0, back));
        QCOMPARE(back.nrLabelOriz, 3);
        // Setting what was read changes nothing.
        read->SetModified(false);
        // Slot 1 is read again because back now holds slot 0. Setting that into slot 1 would be a
        // real change and would mark the document as modified.
        QVERIFY(readType->GetEtichetta(1, back));
        readType->SetEtichetta(1, back);
        QVERIFY(!read->IsModified());
    }

    // A document that only versions before 7.0.0 saved gets the presets of
    // its label kind and its two slots as "Label1" and "Label2", each time
    // it is opened until a save; once saved, opening it adds nothing.
    void olderDocumentsGetCompositions_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("address book of 6.9.0")
            << 120 << "6.9.0"
            << QStringList{"Address on A4", "Envelope C5", "Envelope C6", "Label1", "Label2", "Labels 3x7", "Labels 3x8"};
        QTest::newRow("labels of 6.9.0") << 110 << "6.9.0" << QStringList{"Label1", "Label2", "Labels 3x7", "Labels 3x8"};
        // For a data list the conversion adds the two slots but no presets, unlike for the two
        // other kinds.
        QTest::newRow("data of 6.9.0") << 100 << "6.9.0" << QStringList{"Label1", "Label2"};
        // The presets are cleared in this row too, so an empty list shows that the conversion did
        // not run.
        QTest::newRow("address book of 7.0.0") << 120 << "7.0.0" << QStringList{};
    }
    void olderDocumentsGetCompositions()
    {
        QFETCH(int, subType);
        QFETCH(QString, highest);
        QFETCH(QStringList, names);
        ZelCartella *doc = nuovo(subType);
        ZelRubrica *type = tipo(doc);
        StruStampaEtichette old;
        old.nrLabelVert = 6;
        // The older form is a flat list. By the text expected below, 1300 becomes a space and 1310
        // a line break: 1011, 1300, 1009, 1310, 1012 turns into "<1011> <1009>", then "<1012>" on
        // a new line.
        for (qint32 entry : {1011, 1300, 1009, 1310, 1012})
            old.AggiungiCampiLabel(entry);
        type->SetEtichetta(0, old);
        // The clearing and the versions must both come before the next call but one, because that
        // call decides from the saved versions whether to convert.
        svuotaComposizioni(doc);
        doc->SetVersioni(QStringLiteral("6.0.0"), highest, highest, highest);
        // Runs the step that follows the reading of a file directly on the document in memory.
        doc->VerifyLettoTutto_AggiornaValori();
        QCOMPARE(type->PreferitiEtichette().GetNomiPreferiti(), names);
        if (names.isEmpty())
            return;
        const StruStampaEtichette label1 = composizione(type, QStringLiteral("Label1"));
        QCOMPARE(label1.testoLabel, QStringLiteral("<1011> <1009>\n<1012>"));
        // The layout moves along with the text: the 6 set in slot 0 arrives in Label1. Slot 1 was
        // left alone, so Label2 has no text.
        QCOMPARE(label1.nrLabelVert, 6);
        const StruStampaEtichette label2 = composizione(type, QStringLiteral("Label2"));
        QVERIFY(label2.testoLabel.isEmpty());

        // Saved by this program: opened again, it gets nothing more.
        svuotaComposizioni(doc);
        const QString path = m_avvio.path(QStringLiteral("old%1.ab").arg(subType));
        // Saving writes this program's version, and the list was cleared just before. Any name
        // found after opening would have come from a second conversion.
        QVERIFY(doc->SalvaInFile(path, false, false));
        m_avvio.rilascia();
        ZelCartella *read = m_avvio.apri(path);
        QVERIFY(read);
        QVERIFY(tipo(read)->PreferitiEtichette().GetNomiPreferiti().isEmpty());
    }

    // The same through files: a book whose writer says 6.9.0 gets the
    // compositions at every opening; saved by this program, no more.
    void olderFileOpened()
    {
        ZelCartella *doc = nuovo(120);
        svuotaComposizioni(doc);
        const QString path = m_avvio.path(QStringLiteral("of690.ab"));
        StorageType::SetVersioniScritteDiProva(QStringLiteral("6.9.0"), QStringLiteral("6.9.0"));
        // The result is kept and checked two lines below, after the version override is taken
        // back. A failing QVERIFY returns at once and would leave the override on for later tests.
        const bool written = doc->SalvaInFile(path, false, false);
        StorageType::SetVersioniScritteDiProva(QString(), QString());
        QVERIFY(written);
        m_avvio.rilascia();
        const QStringList converted{"Address on A4", "Envelope C5", "Envelope C6", "Label1",
                                    "Label2",        "Labels 3x7",  "Labels 3x8"};
        // Nothing is saved between the two openings, so the file still says 6.9.0 and the second
        // opening must convert again.
        for (int opening = 0; opening < 2; ++opening) {
            ZelCartella *read = m_avvio.apri(path);
            QVERIFY(read);
            QCOMPARE(tipo(read)->PreferitiEtichette().GetNomiPreferiti(), converted);
            m_avvio.rilascia();
        }
        ZelCartella *read = m_avvio.apri(path);
        QVERIFY(read);
        svuotaComposizioni(read);
        // The override is off now, so this save writes the program's own version over the old one.
        // The opening that follows must find the list as it was cleared.
        QVERIFY(read->SalvaInFile(path, false, false));
        m_avvio.rilascia();
        read = m_avvio.apri(path);
        QVERIFY(read);
        QVERIFY(tipo(read)->PreferitiEtichette().GetNomiPreferiti().isEmpty());
    }

private:
    // Holds the documents of the running row; the pointers the tests get from it are not used
    // after rilascia().
    AvvioDocumenti m_avvio;
};

} // namespace zt_zelrubrica_etichette

using zt_zelrubrica_etichette::TestZelRubricaEtichette;
ZEL_TEST(TestZelRubricaEtichette)
#include "tst_zelrubrica_etichette.moc"
