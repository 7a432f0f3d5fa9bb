// The Flex type: the address book's frame under texts of its own. Given
// kind 2 it builds what an address book of kind 2 builds (table 100, its
// views and columns, the label presets), its texts coming from the
// contexts "FlexText" and "FlexMsg" and its preset names from "Flex";
// without a kind it is the data kind.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/rubrica/flex.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_flex {

namespace {

// A new document of 400.300.100 with the type object given.
std::unique_ptr<ZelCartella> documento(bool flex, int kind)
{
    OpzioniCreaCartella options(CartellaAppDes(400, 300, 100));
    // The locale is fixed, so the documents under comparison are built for the same one whatever
    // the machine running the test uses.
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    std::unique_ptr<ZelCartella> doc(new ZelCartella(options));
    ZelRubrica *type = flex ? new Flex(doc.get(), options) : new ZelRubrica(doc.get(), options);
    // A negative kind skips this call and leaves the type as its constructor set it up. Otherwise
    // the kind is set before the type is handed to the document and before the data units are
    // created.
    if (kind >= 0)
        type->SetTipoRubrica(kind);
    doc->SetZelAction(type);
    doc->CreateAllDataUnits();
    return doc;
}

// Table 100 as text: its name, each view's name and its columns (number,
// name, header, visibility).
QString struttura(ZelCartella *doc)
{
    // A missing table becomes a readable text, so a failed comparison shows it instead of a null
    // pointer being followed.
    const ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
    if (!table)
        return QStringLiteral("no table");
    QStringList out{table->GetName()};
    const TipoVisteList views = table->GetVisteList();
    // Only these three views are written out; a difference in another view would not show in the
    // result.
    for (qint32 nr : {1, 2, 10}) {
        const ColonnaList view = views.ColonnaListGet(nr);
        out << QStringLiteral("view %1 %2").arg(nr).arg(view.GetNomeVista());
        for (int i = 0; i < view.count(); ++i)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(view.at(i).nrCampoDati)
                       .arg(view.at(i).GetNomeCampo(), view.at(i).intestazione1)
                       .arg(view.at(i).visibile);
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Flex is mostly checked against a plain address book built by the same helper, so a change to the
// shared frame passes as long as both types follow it.
class TestFlex : public QObject
{
    Q_OBJECT

private slots:
    // If the start fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Each test holds its documents in local variables, so they are gone before this runs.
    void cleanupTestCase() { m_avvio.chiudi(); }

    void sameFrameAsTheAddressBook_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("addresses") << 2;
        QTest::newRow("labels") << 1;
    }
    void sameFrameAsTheAddressBook()
    {
        QFETCH(int, kind);
        const auto flex = documento(true, kind);
        const auto rubrica = documento(false, kind);
        // Both sides are multi-line texts, so the order of views and columns counts as well as
        // their content.
        QCOMPARE(struttura(flex.get()), struttura(rubrica.get()));
        auto *type = dynamic_cast<Flex *>(flex->GetZelAction());
        QVERIFY(type);
        const IPreferiti flexLabels = type->PreferitiEtichette();
        const IPreferiti labels = dynamic_cast<ZelRubrica *>(rubrica->GetZelAction())->PreferitiEtichette();
        QCOMPARE(flexLabels.GetNomiPreferiti(), labels.GetNomiPreferiti());
        QCOMPARE(flexLabels.Descrizione(), QStringLiteral("Label"));
    }

    void ownContexts()
    {
        const auto flex = documento(true, 2);
        const auto *type = dynamic_cast<Flex *>(flex->GetZelAction());
        QVERIFY(type);
        // QLatin1String makes the comparison go by characters. The context differs from the
        // address book's, while the next check holds the source text equal.
        QCOMPARE(QLatin1String(type->Testo(RubrText::IND_NOMETAB).context()), QLatin1String("FlexText"));
        QCOMPARE(type->Testo(RubrText::IND_NOMETAB).source(), RubrText(RubrText::IND_NOMETAB).source());
        QCOMPARE(QLatin1String(type->ContestoPreset()), QLatin1String("Flex"));
        QCOMPARE(QLatin1String(FlexMsg(RubricaMsg::ERR_CAMPONONTROVATO).context()), QLatin1String("FlexMsg"));
        // source() gives the text with its placeholder unfilled, hence the literal %1.
        QCOMPARE(FlexMsg(RubricaMsg::ERR_CAMPONONTROVATO).source(), QStringLiteral("Field not found: %1"));
        // The plain address book must still answer with its own contexts.
        const auto rubrica = documento(false, 2);
        const auto *book = dynamic_cast<ZelRubrica *>(rubrica->GetZelAction());
        QCOMPARE(QLatin1String(book->Testo(RubrText::IND_NOMETAB).context()), QLatin1String("RubrText"));
        QCOMPARE(QLatin1String(book->ContestoPreset()), QLatin1String("ZelRubrica"));
    }

    void withoutAKindTheDataKind()
    {
        // With -1 the helper never calls SetTipoRubrica, so the checks below see the constructor's
        // default.
        const auto flex = documento(true, -1);
        const auto *type = dynamic_cast<Flex *>(flex->GetZelAction());
        QVERIFY(type);
        QCOMPARE(type->GetTipoRubrica(), qint32(ZelRubrica::TIPO_NIENTE));
        QCOMPARE(flex->GetTabDati(ZelRubrica::TABELLA)->GetName(), QStringLiteral("Data"));
        // The extra parentheses round the list keep its comma from splitting the macro's
        // arguments.
        QCOMPARE(dynamic_cast<Flex *>(flex->GetZelAction())->PreferitiEtichette().GetNomiPreferiti(),
                 (QStringList{"Labels 3x7", "Labels 3x8"}));
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_flex

using zt_flex::TestFlex;
ZEL_TEST(TestFlex)
#include "tst_flex.moc"
