/*
 * Checks that a document type leads to the right application object, or to none, once the
 * application layer has registered its classes. The registration runs once in initTestCase, and
 * the tests that create objects depend on it. Those working on a single document put the type in
 * the options, build a ZelCartella, let GruppiApplicazioni::CreaZelAction make the object and hand
 * it to the document, then look at its class and at the type it reports. One test goes through
 * ZelCartMgr instead and reads the refusal from a message manager that it installs in
 * ToolMgr::msgMgr for its own duration.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/messages/apptext.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/appsystem/appsystem.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/payroll/payroll.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/icreaaccountingreport.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/prosp/contprosp1.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"
#include "zelapp/zelcassa/contcassa.h"

namespace zt_registratipiapplicazione {

// The catalogue creates the application type of every type it knows once
// the application layer has registered its classes.
class tst_RegistraTipiApplicazione : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegistraTipiApplicazione(); }

    // The lists hold the first two numbers of a type and the loops add the third, so "110.140" is
    // tested as 110.140.100. An empty class name means that no object is expected.
    void createsTheClassOfEachType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("className");
        const char *const doppia[] = {"100.100", "100.110", "100.120", "100.130", "100.140", "100.150"};
        for (const char *t : doppia)
            QTest::newRow(t) << QString::fromLatin1(t) + ".100" << "ContDoppia";
        const char *const cassa[] = {"110.100", "110.110", "110.140", "110.150", "130.100", "130.110", "130.140", "130.150"};
        for (const char *t : cassa)
            QTest::newRow(t) << QString::fromLatin1(t) + ".100" << "ContCassa";
        QTest::newRow("100.200") << "100.200.100" << "StoricoCambi";
        QTest::newRow("100.500") << "100.500.100" << "ContProsp1";
        QTest::newRow("400.100") << "400.100.100" << "ZelRubrica";
        QTest::newRow("400.110") << "400.110.100" << "ZelRubrica";
        QTest::newRow("400.120") << "400.120.100" << "ZelRubrica";
        QTest::newRow("600.100") << "600.100.100" << "AppSystem";
        QTest::newRow("400.200") << "400.200.100" << "Payroll";
        // For this type and the next the factory gives null, which SetZelAction and the accessors
        // further down must accept.
        QTest::newRow("400.300") << "400.300.100" << "";
        QTest::newRow("410.110") << "410.110.100" << "";
    }
    void createsTheClassOfEachType()
    {
        QFETCH(QString, type);
        QFETCH(QString, className);
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(type);
        // Built before the object, which receives its address and has to return it from
        // GetZelCartella.
        ZelCartella document(options);
        ZelAction *action = GruppiApplicazioni::CreaZelAction(&document, options);
        document.SetZelAction(action);   // the document owns it
        QString made;
        // With a null action every cast gives null, so no branch is taken and made stays empty.
        if (dynamic_cast<ContDoppia *>(action))
            made = QStringLiteral("ContDoppia");
        else if (dynamic_cast<ContCassa *>(action))
            made = QStringLiteral("ContCassa");
        else if (dynamic_cast<StoricoCambi *>(action))
            made = QStringLiteral("StoricoCambi");
        else if (dynamic_cast<ContProsp1 *>(action))
            made = QStringLiteral("ContProsp1");
        else if (dynamic_cast<ZelRubrica *>(action))
            made = QStringLiteral("ZelRubrica");
        else if (dynamic_cast<AppSystem *>(action))
            made = QStringLiteral("AppSystem");
        else if (dynamic_cast<Payroll *>(action))
            made = QStringLiteral("Payroll");
        // A null QString compares equal to an empty one, so an untouched made matches the rows
        // without a class.
        QCOMPARE(made, className);
        if (action)
            QCOMPARE(action->GetZelCartella(), &document);
        // Three types share the class ZelRubrica, so the class alone cannot tell 400.100 from
        // 400.120. The type string kept by the object can.
        if (auto *rubrica = dynamic_cast<ZelRubrica *>(action))
            QCOMPARE(rubrica->GetTipo().GetSelectionValue(), type);
        // Every application object answers the accessors of the two
        // accounting types: itself as its own type, null as any other.
        QCOMPARE(ContDoppia::GetContDoppia(action) != nullptr, className == QLatin1String("ContDoppia"));
        QCOMPARE(ContCassa::GetContCassa(action) != nullptr, className == QLatin1String("ContCassa"));
        // An accounting object gives itself as its own type and null as
        // the other, and its type tests agree.
        if (auto *conta = dynamic_cast<ContBase *>(action)) {
            // Compares addresses, not just null or non-null: for 100.100 the accessor must return
            // conta itself, and for 110.100 null. The casts to ContBase give both sides of
            // QCOMPARE one type.
            QCOMPARE(static_cast<ContBase *>(ContDoppia::GetContDoppia(conta)),
                     className == QLatin1String("ContDoppia") ? conta : nullptr);
            QCOMPARE(static_cast<ContBase *>(ContCassa::GetContCassa(conta)),
                     className == QLatin1String("ContCassa") ? conta : nullptr);
            QCOMPARE(conta->IsDoppia(), ContDoppia::GetContDoppia(conta) != nullptr);
            QCOMPARE(conta->IsCassaOSemplice(), ContCassa::GetContCassa(conta) != nullptr);
            // Both accounting types make their accounting report for the
            // modules below them (archive, scripts), which do not know them.
            std::unique_ptr<AccountingReport> report(ICreaAccountingReport::Crea(conta, ProspettoParam()));
            // The report is owned by the unique_ptr and freed at the end of this block, while the
            // document and the accounting object it was made from still exist.
            QVERIFY(report);
        }
    }

    // Null is a valid argument for all three functions and gives null back, so callers may pass on
    // the result of a failed lookup.
    void noObjectNoTypeNoReport()
    {
        QVERIFY(!ContDoppia::GetContDoppia(nullptr));
        QVERIFY(!ContCassa::GetContCassa(nullptr));
        QVERIFY(!ICreaAccountingReport::Crea(nullptr, ProspettoParam()));
    }

    // Type 135.100.100 has no class of its own: creating it gives a ContCassa and rewrites the
    // type to 130.110.100, in the object and in the document alike. Attribute 2000 then holds
    // "DICHIVA", whereas it is empty in incomeExpenseIsSimple.
    void vatReportBecomesCashBookWithVat()
    {
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(135, 100, 100);
        ZelCartella document(options);
        document.SetZelAction(GruppiApplicazioni::CreaZelAction(&document, options));
        auto *cassa = dynamic_cast<ContCassa *>(document.GetZelAction());
        // Stops here if the factory made nothing or another class, since the lines below use the
        // pointer.
        QVERIFY(cassa);
        QCOMPARE(cassa->GetTipo().GetSelectionValue(), QStringLiteral("130.110.100"));
        QVERIFY(!cassa->IsContaSemplice());
        QCOMPARE(document.GetAppDes().GetSelectionValue(), QStringLiteral("130.110.100"));
        QCOMPARE(document.GetAttribute(2000), QStringLiteral("DICHIVA"));
    }

    void documentManagerRefusesTypesWithoutObject()
    {
        // Sends Qt's standard paths to test locations, away from the real settings and data of the
        // user.
        QStandardPaths::setTestModeEnabled(true);
        MsgMgr messages;
        // The global pointer must be set before the manager is asked for a document, or the
        // refusal could not be read back from messages.
        ToolMgr::msgMgr = &messages;
        ZelCartMgr manager;

        // Type 400.300 is one of those without an object in the table above. The manager has to
        // return null, keep no document in its list and post exactly one error.
        OpzioniCreaCartella flex;
        flex.appDes = CartellaAppDes(400, 300, 100);
        QVERIFY(!manager.CreaZelCartella(flex));
        QCOMPARE(manager.GetZelCartellaCount(), 0);
        QCOMPARE(messages.GetCount(), 1);
        // The count check before this line ensures that the list has a first element.
        const TipoMessaggio posted = messages.GetMessaggio(messages.GetListaMessaggi().first());
        QCOMPARE(posted.testo, QStringLiteral("Cannot open file: incompatible type or version"));
        QCOMPARE(posted.level, TipoMessaggio::Errore);

        OpzioniCreaCartella books;
        books.appDes = CartellaAppDes(100, 110, 100);
        ZelCartella *document = manager.CreaZelCartella(books);
        QVERIFY(document);
        QVERIFY(manager.isCartellaValid(document));
        QVERIFY(dynamic_cast<ContDoppia *>(document->GetZelAction()));
        // Still the one message of the refusal: opening the valid document posts nothing.
        QCOMPARE(messages.GetCount(), 1);
        // The manager of messages is a local variable, so the global pointer is cleared before it
        // goes out of scope and would dangle.
        ToolMgr::msgMgr = nullptr;
    }

    // Type 110.110 gives the same class as 130.110, ContCassa. IsContaSemplice separates them:
    // true here, false in vatReportBecomesCashBookWithVat.
    void incomeExpenseIsSimple()
    {
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(110, 110, 100);
        ZelCartella document(options);
        document.SetZelAction(GruppiApplicazioni::CreaZelAction(&document, options));
        auto *cassa = dynamic_cast<ContCassa *>(document.GetZelAction());
        QVERIFY(cassa);
        QVERIFY(cassa->IsContaSemplice());
        QCOMPARE(document.GetAttribute(2000), QString());
    }
};

} // namespace zt_registratipiapplicazione

using zt_registratipiapplicazione::tst_RegistraTipiApplicazione;

ZEL_TEST_GUILESS(tst_RegistraTipiApplicazione)
#include "tst_registratipiapplicazione.moc"
