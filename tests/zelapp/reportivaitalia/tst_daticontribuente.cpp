// The taxpayer record: defaults, its XML element written in a fixed order
// and read back by key, the page-heading lines and the receipts column of
// an account.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"

#include "system/xmlserialiser.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QtTest/QtTest>

namespace zt_daticontribuente {

// The keys in the order the element is written, with a new record's text.
const QList<QPair<QString, QString>> &expectedNew()
{
    // Built on the first call and shared afterwards, which is why a reference can be returned. It
    // holds 47 keys; the base settings element that follows them in the XML is left out and
    // checked separately.
    static const QList<QPair<QString, QString>> keys = {
        {"tipoContribuente", "1"}, {"codiceFiscale", ""}, {"partitaIva", ""}, {"codiceAttivita", ""},
        {"cognome", ""}, {"nome", ""}, {"sesso", "M"}, {"dataNascita", ""}, {"comuneNascita", ""},
        {"provinciaNascita", ""}, {"societa", ""}, {"comuneSedeLegale", ""}, {"provinciaSedeLegale", ""},
        {"telefono", ""}, {"fax", ""}, {"email", ""}, {"liqPercInteressi", ""}, {"liqTipoVersamento", "1"},
        {"liqPercProrata", ""}, {"contoFattureNormali", ""}, {"contoFattureFiscali", ""},
        {"contoFattureScontrini", ""}, {"contoFattureDifferite", ""}, {"contoCorrispettiviNormali", ""},
        {"contoCorrispettiviScontrini", ""}, {"contoRicevuteFiscali", ""}, {"cfSoggettoTenuto", ""},
        {"tipoContribuenteSoggettoTenuto", "1"}, {"codiceCaricaSoggettoTenuto", ""},
        {"dataInizioProceduraSoggettoTenuto", ""}, {"dataFineProceduraSoggettoTenuto", ""},
        {"cognomeSoggettoTenuto", ""}, {"nomeSoggettoTenuto", ""}, {"sessoSoggettoTenuto", "M"},
        {"dataNascitaSoggettoTenuto", ""}, {"comuneNascitaSoggettoTenuto", ""},
        {"provinciaNascitaSoggettoTenuto", ""}, {"societaSoggettoTenuto", ""}, {"tipologiaInvio", "0"},
        {"protocolloDaSostituire", ""}, {"protocolloDocumento", ""}, {"annoRiferimento", ""},
        {"tipoFornitore", "01"}, {"cfIntermediario", ""}, {"noIscrizioneAlbo", ""},
        {"impegnoTrasmissione", "1"}, {"dataImpegno", ""},
    };
    return keys;
}

// A record with every field set to a value of its own.
DatiContribuente filled()
{
    DatiContribuente d;
    int n = 0;
    // A new record already writes an element for each key, so this XML serves as the template to
    // fill.
    const QDomNode xml = d.ToXml();
    // Every text field gets "v<n>", by writing the element and reading it.
    QDomElement e = xml.toElement();
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // The base settings have children of their own, which the clearing below would destroy.
        // Skipping them also leaves the counter alone.
        if (c.tagName() == QLatin1String(ParametriDlgXML::XML_NAME))
            continue;
        // Default texts must go first: sesso is the seventh key and would otherwise read "Mv7"
        // instead of "v7".
        while (c.hasChildNodes())
            c.removeChild(c.firstChild());
        // The text node is created by the document that owns the element. Numbers follow the
        // written order, so codiceFiscale, the second key, gets "v2".
        c.appendChild(c.ownerDocument().createTextNode(QStringLiteral("v%1").arg(++n)));
    }
    d.FromXml(xml);
    // These fields hold numbers, for which a text such as "v1" is no use. They are set after
    // FromXml, which would overwrite them.
    d.tipoContribuente = 2;
    d.tipoContribuenteSoggettoTenuto = 2;
    d.tipologiaInvio = 1;
    d.liqPercInteressi = CDecimal(QStringLiteral("1.5"));
    // Negative and with a fraction, so that a lost sign or lost decimals show.
    d.liqPercProrata = CDecimal(QStringLiteral("-12.25"));
    // The base settings were skipped in the loop, so they get their own values here.
    d.csDescrizioneParametri = QStringLiteral("Ditta Rossi");
    d.lastPage = 3;
    return d;
}

QStringList texts(const DatiContribuente &d)
{
    // One "key=text" entry per child, in written order, so comparing two lists checks order and
    // content together. The base settings give a single entry with their nested texts run
    // together. A field that isn't written to the XML can't be compared this way.
    QStringList out;
    const QDomElement e = d.ToXml().toElement();
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName() + QLatin1Char('=') + c.text();
    return out;
}

// Only keptByTheDocument needs the started program and the directory; the other slots work on
// records in memory.
class TestDatiContribuente : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // The directory and the books file in it are deleted together with the test object.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // Stored in a saved document as one undo step and read back after the
    // document is opened again, every field kept.
    void keptByTheDocument()
    {
        const QString books = LibriEsempio(QStringLiteral("100.110"))
                                  .ambiente(ambienteProgrammi(m_dir.path()))
                                  .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        DatiContribuente original = filled();
        // A lone blank is a hard case for XML: by default QDomDocument drops text made only of
        // white space when it parses. The value has to survive saving and reopening.
        original.fax = QStringLiteral(" ");
        {
            ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
            QVERIFY(doc);
            // Books without a stored record must give false and leave the caller's record as it
            // was. A filled record is used because a new one wouldn't show a reset.
            DatiContribuente none = filled();
            QVERIFY(!none.LeggiDaDocumento(doc));
            QCOMPARE(texts(none), texts(filled()));

            const ReportIvaItaliaText undoText(ReportIvaItaliaText::CAPTION_GIORNALEITALIA);
            // Results are kept in variables and checked after the release: a failing QVERIFY
            // returns at once and would leave the document open.
            const bool stored = original.ScriviNelDocumento(doc, undoText);
            const QString undo = doc->GetStoriaUndo()->GetStringUndo();
            // Nothing is saved if storing failed, since && stops at the first false.
            const bool saved = stored && doc->SalvaInFile(books, false, false);
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
            QVERIFY(stored);
            QVERIFY(undo.contains(QString(undoText)));
            QVERIFY(saved);
        }
        // Reads the file again after the first document was released, so the record can only come
        // from what was saved.
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        QVERIFY(doc);
        DatiContribuente read;
        // Same order as above: read, release, then check.
        const bool found = read.LeggiDaDocumento(doc);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        QVERIFY(found);
        QCOMPARE(texts(read), texts(original));
    }

    void newRecordElement()
    {
        const DatiContribuente d;
        const QDomElement e = d.ToXml().toElement();
        QCOMPARE(e.tagName(), QStringLiteral("ReportIvaItaliaDatiContribuente"));
        QDomElement c = e.firstChildElement();
        // Walks the expected keys and the children side by side, so a wrong order fails at the
        // first key out of place.
        for (const auto &key : expectedNew()) {
            // Checked first, so that an element with too few children reports the key that is
            // missing.
            QVERIFY2(!c.isNull(), qPrintable(key.first));
            QCOMPARE(c.tagName(), key.first);
            QCOMPARE(c.text(), key.second);
            // text() is also empty for an element that holds an empty text node; this asks for no
            // child node at all.
            if (key.second.isEmpty())
                QVERIFY2(!c.hasChildNodes(), qPrintable(key.first));
            c = c.nextSiblingElement();
        }
        // After the 47 keys c stands on the next child, which must be the base settings and the
        // last one.
        QCOMPARE(c.tagName(), QLatin1String(ParametriDlgXML::XML_NAME));
        QVERIFY(c.nextSiblingElement().isNull());
    }

    void roundTrip()
    {
        const DatiContribuente original = filled();
        // The second and the last key prove that the helper numbered the whole record; otherwise
        // the round trip could compare mostly empty fields.
        QCOMPARE(original.codiceFiscale, QStringLiteral("v2"));
        QCOMPARE(original.dataImpegno, QStringLiteral("v47"));

        DatiContribuente read;
        read.FromXml(original.ToXml());
        QCOMPARE(texts(read), texts(original));
        QCOMPARE(read.liqPercProrata.GetAsQString(true), QStringLiteral("-12.25"));
        QCOMPARE(read.tipologiaInvio, 1);
        QCOMPARE(read.csDescrizioneParametri, QStringLiteral("Ditta Rossi"));
        QCOMPARE(read.lastPage, 3);

        // Zero decimals come back as zero from their empty element.
        DatiContribuente zero = filled();
        // Reading a new record's element over a filled one must replace 1.5 and -12.25 with zero,
        // not skip the empty elements.
        zero.FromXml(DatiContribuente().ToXml());
        QVERIFY(zero.liqPercInteressi.IsZero());
        QCOMPARE(texts(zero), texts(DatiContribuente()));
    }

    void readsParentAndNullAndMissingKeys()
    {
        const DatiContribuente original = filled();
        QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("holder"));
        // The record's element becomes a child of "holder", and FromXml is given the parent.
        XmlSerialiser::AppendCopy(doc.documentElement(), original.ToXml());
        DatiContribuente fromParent;
        fromParent.FromXml(doc.documentElement());
        QCOMPARE(texts(fromParent), texts(original));

        DatiContribuente untouched = filled();
        // A null node is no data, so nothing may be reset.
        untouched.FromXml(QDomNode());
        QCOMPARE(texts(untouched), texts(original));

        // Keys held by the node itself, some missing, one not a number.
        QDomDocument partial = XmlSerialiser::CreateDoc(QStringLiteral("partial"));
        // Here the keys lie directly under a root with a foreign tag, without the record's own
        // element between them.
        XmlSerialiser::StringToXml(QStringLiteral("partitaIva"), QStringLiteral("00743110157"), partial.documentElement());
        XmlSerialiser::StringToXml(QStringLiteral("tipologiaInvio"), QStringLiteral("sostitutiva"), partial.documentElement());
        DatiContribuente some = filled();
        some.FromXml(partial.documentElement());
        QCOMPARE(some.partitaIva, QStringLiteral("00743110157"));
        // The filled record had 1. A key that is present but not a number gives 0, while the
        // missing keys below keep their values.
        QCOMPARE(some.tipologiaInvio, 0);
        QCOMPARE(some.codiceFiscale, original.codiceFiscale);
        QCOMPARE(some.contoRicevuteFiscali, original.contoRicevuteFiscali);
        QCOMPARE(some.tipoContribuente, 2);
        QCOMPARE(some.csDescrizioneParametri, original.csDescrizioneParametri);
    }

    void initValuesRestoresTheEightDefaults()
    {
        DatiContribuente d = filled();
        // Copied before the reset, to tell the fields that go back to a default from those that
        // must stay.
        const DatiContribuente before = d;
        d.InitValues();
        const QStringList now = texts(d);
        const QStringList fresh = texts(DatiContribuente());
        const QStringList old = texts(before);
        // Only these eight go back. The other keys keep their filled values, the base settings
        // included.
        const QStringList defaulted = {"tipoContribuente", "sesso", "liqTipoVersamento",
            "tipoContribuenteSoggettoTenuto", "sessoSoggettoTenuto", "tipologiaInvio", "tipoFornitore",
            "impegnoTrasmissione"};
        QCOMPARE(now.size(), fresh.size());
        for (int i = 0; i < now.size(); ++i) {
            // Takes the part before the first "=", so "sesso=M" gives "sesso". The three lists
            // share one written order, so index i means the same key in each.
            const QString key = now[i].section(QLatin1Char('='), 0, 0);
            if (defaulted.contains(key))
                QCOMPARE(now[i], fresh[i]);
            else
                QCOMPARE(now[i], old[i]);
        }
        // InitValues leaves the page alone in this record.
        QCOMPARE(d.lastPage, 3);
    }

    void constants()
    {
        // The codes are text, with the leading zero of "01" being part of the value. A new record
        // starts with "01" and, for impegnoTrasmissione, "1".
        QCOMPARE(DatiContribuente::TIPOFORNITORE_PROPRIACOMUNICAZIONE, QStringLiteral("01"));
        QCOMPARE(DatiContribuente::TIPOFORNITORE_INTERMEDIARIO, QStringLiteral("10"));
        QCOMPARE(DatiContribuente::IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO, QStringLiteral("1"));
        QCOMPARE(DatiContribuente::IMPEGNOTRASMISSIONE_INTERMEDIARIO, QStringLiteral("2"));
    }

    void intestazione_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QString>("piva");
        QTest::addColumn<QString>("cf");
        QTest::addColumn<QStringList>("expected");
        // Fixed order of the lines: name, place, P.I., C.F. In the next rows an empty value drops
        // its whole line, label included.
        QTest::newRow("person") << 1 << "Milano" << "MI" << "00743110157" << "RSSMRA80A01F205X"
                                << QStringList{"Rossi Mario", "Milano (MI)", "P.I.: 00743110157", "C.F.: RSSMRA80A01F205X"};
        // Without a town the province stands alone in its brackets, with no blank in front.
        QTest::newRow("province only") << 1 << "" << "MI" << "" << ""
                                       << QStringList{"Rossi Mario", "(MI)"};
        QTest::newRow("town only") << 1 << "Milano" << "" << "" << "RSSMRA80A01F205X"
                                   << QStringList{"Rossi Mario", "Milano", "C.F.: RSSMRA80A01F205X"};
        QTest::newRow("company") << 2 << "Roma" << "RM" << "00743110157" << ""
                                 << QStringList{"Rossi S.p.A.", "Roma (RM)", "P.I.: 00743110157"};
        // A kind other than 1 or 2 gives the one message line, however complete the other data
        // are.
        QTest::newRow("undefined kind") << 3 << "Roma" << "RM" << "00743110157" << "00743110157"
                                        << QStringList{"TIPO CONTRIBUENTE NON DEFINITO. CONTROLLARE DATI ANAGRAFICI"};
    }
    void intestazione()
    {
        QFETCH(int, kind);
        QFETCH(QString, comune);
        QFETCH(QString, provincia);
        QFETCH(QString, piva);
        QFETCH(QString, cf);
        QFETCH(QStringList, expected);
        DatiContribuente d;
        d.tipoContribuente = kind;
        // Person and company names are both set in each row, so only the kind decides which of
        // them is shown.
        d.cognome = QStringLiteral("Rossi");
        d.nome = QStringLiteral("Mario");
        d.societa = QStringLiteral("Rossi S.p.A.");
        d.comuneSedeLegale = comune;
        d.provinciaSedeLegale = provincia;
        d.partitaIva = piva;
        d.codiceFiscale = cf;
        QCOMPARE(d.GetIntestazione(), expected);
    }

    void intestazioneNameParts()
    {
        DatiContribuente d;
        d.nome = QStringLiteral("Mario");
        // The kind of a new record is 1, a person. With no surname the line has no leading blank,
        // and with no name at all there is no line, not an empty one.
        QCOMPARE(d.GetIntestazione(), QStringList{"Mario"});
        d.nome.clear();
        QVERIFY(d.GetIntestazione().isEmpty());
    }

    void campoCorrispettivo_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("column");
        // The seven accounts map to 16024 up to 16030 in the order in which they are tried.
        QTest::newRow("normali") << "3000" << 16024;
        // "3001" is also the receipts account in this row, where 16030 would fit as well; the
        // earlier 16025 must win.
        QTest::newRow("fiscali also ricevute: first wins") << "3001" << 16025;
        QTest::newRow("scontrini") << "3002" << 16026;
        QTest::newRow("differite") << "3003" << 16027;
        QTest::newRow("corrispettivi normali") << "3004" << 16028;
        QTest::newRow("corrispettivi scontrini") << "3005" << 16029;
        QTest::newRow("ricevute") << "3006" << 16030;
        QTest::newRow("other") << "4000" << -1;
        // An empty account must give -1 even when one of the record's accounts is empty too,
        // although the two texts are equal.
        QTest::newRow("empty never matches") << "" << -1;
    }
    void campoCorrispettivo()
    {
        QFETCH(QString, account);
        QFETCH(int, column);
        DatiContribuente d;
        d.contoFattureNormali = QStringLiteral("3000");
        d.contoFattureFiscali = QStringLiteral("3001");
        d.contoFattureScontrini = QStringLiteral("3002");
        d.contoFattureDifferite = QStringLiteral("3003");
        d.contoCorrispettiviNormali = QStringLiteral("3004");
        d.contoCorrispettiviScontrini = QStringLiteral("3005");
        // Shares "3001" with contoFattureFiscali except in the row that looks for "3006", so one
        // setup covers both the duplicate and the last account.
        d.contoRicevuteFiscali = account == QLatin1String("3006") ? QStringLiteral("3006") : QStringLiteral("3001");
        // One account left empty, as a new record has them.
        if (account.isEmpty())
            d.contoFattureDifferite.clear();
        QCOMPARE(d.GetCampoCorrispettivo(account), column);
    }
};

} // namespace zt_daticontribuente

using zt_daticontribuente::TestDatiContribuente;
ZEL_TEST_GUILESS(TestDatiContribuente)
#include "tst_daticontribuente.moc"
