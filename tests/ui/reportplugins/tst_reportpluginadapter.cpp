// The report plug-in adapter on new VAT books, with a plug-in of the test
// that records what it receives: the first in-memory export with the fixed
// options, the export with the plug-in's own options before the first
// layout and after each accepted change, a failed export that builds
// nothing, the compositions stored under the plug-in's class id, and the
// default composition edited, accepted or cancelled.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/reportplugins/reportpluginadapter.h"
#include "zelapp/plugins/ireportplugin.h"

#include <QDomDocument>
#include <QtTest/QtTest>

namespace zt_reportpluginadapter {

// Records what the adapter hands over and answers as the test sets.
class PluginProva : public IReportPlugin
{
public:
    QMap<QString, QString> opzioni{{QStringLiteral("export_include"), QStringLiteral("aBCdefghilmn")},
                                   {QStringLiteral("export_op_xml"), QStringLiteral("abC")}};
    bool accetta = true;
    QString valore = QStringLiteral("q1"); // the parameter the dialog sets
    QByteArray *dati = nullptr;
    QList<QByteArray> ricevuti; // the bytes of each SetDati
    QList<QByteArray> costruiti; // the bytes each build saw
    QString parametroLetto; // the node name SetParametri received
    int orientamento = 2;

    bool CreaDocumento(Report::DocumentNode *, Report::CssStyleSheet *, const QSizeF &, const QMarginsF &) override
    {
        costruiti << (dati ? *dati : QByteArray());
        return true;
    }
    QString GetClassId() const override { return QStringLiteral("PluginProva"); }
    QString GetClassName() const override { return QStringLiteral("Test VAT form"); }
    QDomNode GetParametri() const override
    {
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("Params"));
        e.setAttribute(QStringLiteral("value"), valore);
        doc.appendChild(e);
        return e;
    }
    QMap<QString, QString> GetParametriEsportazione() override { return opzioni; }
    bool ModificaParametri(QWidget *) override
    {
        if (accetta)
            valore += QLatin1Char('+');
        return accetta;
    }
    int OrientamentoPagina() const override { return orientamento; }
    bool UsaSoloPreferitoDiDefault() const override { return true; }
    void SetDati(QByteArray *data) override
    {
        dati = data;
        ricevuti << *data;
    }
    void SetLocal(QString) override {}
    bool SetParametri(QDomNode node) override
    {
        parametroLetto = node.nodeName();
        const QDomElement params = node.firstChildElement(QStringLiteral("Params"));
        if (!params.isNull())
            valore = params.attribute(QStringLiteral("value"));
        return true;
    }
};

// An adapter whose exports fail once the test says so.
class AdapterGuasto : public ReportPluginAdapter
{
public:
    using ReportPluginAdapter::ReportPluginAdapter;
    bool guasto = false;

protected:
    bool Esporta(const QMap<QString, QString> &options) override
    {
        return !guasto && ReportPluginAdapter::Esporta(options);
    }
};

class TestReportPluginAdapter : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    ZelCartella *m_doc = nullptr;

    static bool costruisci(IReportCreator &creator)
    {
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        return creator.CreaDocumento(&doc, &sheet, QSizeF(595.28, 841.89), QMarginsF(18, 18, 18, 18));
    }
    static bool conTabella(const QByteArray &bytes, const char *id)
    {
        return bytes.contains(QByteArray("<Table ID=\"") + id + "\"");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_doc = m_avvio.nuovo(QStringLiteral("100.110"));
        QVERIFY(m_doc);
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    // The first export leaves the tables out; the plug-in's options (here
    // with the transactions) are used before the first build, and again
    // only after an accepted change of its parameters.
    void exportsBeforeBuilding()
    {
        PluginProva plugin;
        ReportPluginAdapter adapter(m_doc, &plugin);
        QCOMPARE(plugin.ricevuti.size(), 1);
        QVERIFY(plugin.ricevuti[0].startsWith("<?xml"));
        QVERIFY(!conTabella(plugin.ricevuti[0], "Transactions"));
        QVERIFY(!conTabella(plugin.ricevuti[0], "Accounts"));
        QVERIFY(!adapter.DatiAggiornati());

        QVERIFY(costruisci(adapter));
        QCOMPARE(plugin.ricevuti.size(), 2);
        QVERIFY(conTabella(plugin.costruiti.last(), "Transactions"));
        QVERIFY(adapter.DatiAggiornati());
        QVERIFY(costruisci(adapter));
        QCOMPARE(plugin.ricevuti.size(), 2);

        plugin.accetta = false;
        QVERIFY(!adapter.ModificaParametri(nullptr));
        QVERIFY(costruisci(adapter));
        QCOMPARE(plugin.ricevuti.size(), 2);

        plugin.accetta = true;
        plugin.opzioni[QStringLiteral("export_include")] = QStringLiteral("aBcDefghilmn");
        QVERIFY(adapter.ModificaParametri(nullptr));
        QVERIFY(!adapter.DatiAggiornati());
        QVERIFY(costruisci(adapter));
        QCOMPARE(plugin.ricevuti.size(), 3);
        QVERIFY(conTabella(plugin.costruiti.last(), "Accounts"));
        QVERIFY(!conTabella(plugin.costruiti.last(), "Transactions"));
    }

    // A failed export builds nothing rather than the old period's form.
    void failedExportBuildsNothing()
    {
        PluginProva plugin;
        AdapterGuasto adapter(m_doc, &plugin);
        QVERIFY(costruisci(adapter));
        QVERIFY(adapter.ModificaParametri(nullptr));
        adapter.guasto = true;
        QVERIFY(!costruisci(adapter));
        QCOMPARE(plugin.costruiti.size(), 1);
        QVERIFY(!adapter.DatiAggiornati());
    }

    void titleAndOrientation_data()
    {
        QTest::addColumn<int>("plugin");
        QTest::addColumn<int>("expected");
        QTest::newRow("landscape") << 1 << int(Qt::Horizontal);
        QTest::newRow("portrait") << 2 << int(Qt::Vertical);
    }
    void titleAndOrientation()
    {
        QFETCH(int, plugin);
        QFETCH(int, expected);
        PluginProva form;
        form.orientamento = plugin;
        ReportPluginAdapter adapter(m_doc, &form);
        QCOMPARE(int(adapter.OrientamentoPagina()), expected);
        QCOMPARE(adapter.TitoloReport(), QStringLiteral("Test VAT form"));
    }

    // A composition is the plug-in's element holding its parameters, then
    // the base record; a node without that element goes to the plug-in whole.
    void compositionXml()
    {
        PluginProva plugin;
        plugin.valore = QStringLiteral("stored");
        ParametriDlgAdapter record(&plugin);
        record.csDescrizioneParametri = QStringLiteral("Quarter");
        const QDomNode xml = record.ToXml();
        QCOMPARE(xml.nodeName(), QStringLiteral("PluginProva"));
        QCOMPARE(xml.childNodes().size(), 2);
        QCOMPARE(xml.firstChild().nodeName(), QStringLiteral("Params"));
        QCOMPARE(xml.lastChild().nodeName(), QLatin1String(ParametriDlgXML::XML_NAME));

        QDomDocument doc;
        QDomElement holder = doc.createElement(QStringLiteral("Holder"));
        doc.appendChild(holder);
        holder.appendChild(doc.importNode(xml, true));
        PluginProva reader;
        ParametriDlgAdapter back(&reader);
        back.FromXml(holder);
        QCOMPARE(reader.parametroLetto, QStringLiteral("PluginProva"));
        QCOMPARE(reader.valore, QStringLiteral("stored"));
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("Quarter"));

        QDomDocument bare;
        QDomElement node = bare.createElement(QStringLiteral("Other"));
        bare.appendChild(node);
        PluginProva plain;
        ParametriDlgAdapter(&plain).FromXml(node);
        QCOMPARE(plain.parametroLetto, QStringLiteral("Other"));
        PluginProva untouched;
        ParametriDlgAdapter(&untouched).FromXml(QDomNode());
        QVERIFY(untouched.parametroLetto.isEmpty());
    }

    // The default composition: accepted, it is stored from the plug-in's
    // parameters and read back by a new plug-in; cancelled, nothing changes.
    void editDefaultComposition()
    {
        const QString id = QStringLiteral("TESTPLUGINADAPTER");
        QString name = QStringLiteral("__default__");
        {
            PluginProva plugin;
            plugin.accetta = false;
            IPreferiti list(m_doc, id, QStringLiteral("Test"));
            ReportPluginAdapter adapter(m_doc, &plugin);
            QVERIFY(!adapter.ModificaPreferito(list, name, nullptr));
            QVERIFY(!IPreferiti(m_doc, id, QStringLiteral("Test")).EsistePreferito(name));
        }
        {
            PluginProva plugin;
            IPreferiti list(m_doc, id, QStringLiteral("Test"));
            ReportPluginAdapter adapter(m_doc, &plugin);
            QVERIFY(adapter.ModificaPreferito(list, name, nullptr));
            QCOMPARE(plugin.valore, QStringLiteral("q1+"));
        }
        PluginProva again;
        IPreferiti stored(m_doc, id, QStringLiteral("Test"));
        QVERIFY(stored.EsistePreferito(name));
        ParametriDlgAdapter record(&again);
        QVERIFY(stored.GetParametriPreferito(name, record));
        QCOMPARE(again.valore, QStringLiteral("q1+"));
        QCOMPARE(again.parametroLetto, QStringLiteral("PluginProva"));
    }
};

} // namespace zt_reportpluginadapter

using zt_reportpluginadapter::TestReportPluginAdapter;

ZEL_TEST(TestReportPluginAdapter)
#include "tst_reportpluginadapter.moc"
