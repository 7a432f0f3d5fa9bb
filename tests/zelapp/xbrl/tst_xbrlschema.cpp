// The taxonomy reader on small taxonomies written by the test: the codes of
// element declarations, the linkbases taken by role and where their hrefs
// lead, locators and arcs resolved, and hrefs that lead out of the
// taxonomy's folder refused and reported.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/xbrl/xbrldocument.h"
#include "zelapp/xbrl/xbrlschema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

namespace zt_xbrlschema {

// Builds tiny schema and calculation linkbase files as text, writes them to a temporary folder and
// reads them back with XbrlSchema. The text helpers nest: linkbaseRef() goes into annotation(),
// annotation() into schemaText(), while loc() and arc() go into calcText().
// TestXbrlSchema::schema() gives each taxonomy a new folder, and a test must write its linkbases
// beside the schema before it constructs XbrlSchema. The checks then look at elements, links and
// arcs, and at the count in the shared message list, which is cleared before each run.
const char *const kRoleCalc = "http://www.xbrl.org/2003/role/calculationLinkbaseRef";

// Both parts are inserted as raw text, appinfo first, so a test can pass broken XML on purpose.
// Only the prefixes xs, xbrli, link and xlink are declared here; another element prefix must be
// declared by the caller.
QByteArray schemaText(const QByteArray &elements, const QByteArray &appinfo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xbrli=\"http://www.xbrl.org/2003/instance\""
           " xmlns:link=\"http://www.xbrl.org/2003/linkbase\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
           " targetNamespace=\"http://example.com/t\">\n"
           + appinfo + elements + "</xs:schema>\n";
}

QByteArray annotation(const QByteArray &refs)
{
    return "<xs:annotation><xs:appinfo>" + refs + "</xs:appinfo></xs:annotation>\n";
}

// An empty role leaves the xlink:role attribute out altogether instead of writing an empty one.
QByteArray linkbaseRef(const QByteArray &href, const QByteArray &role = kRoleCalc)
{
    QByteArray r = "<link:linkbaseRef xlink:type=\"simple\" xlink:href=\"" + href + "\"";
    if (!role.isEmpty())
        r += " xlink:role=\"" + role + "\"";
    return r + " xlink:arcrole=\"http://www.w3.org/1999/xlink/properties/linkbase\"/>\n";
}

QByteArray calcText(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<link:linkbase xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
           " xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
           "<link:calculationLink xlink:type=\"extended\" xlink:role=\"http://www.xbrl.org/2003/role/link\">\n"
           + body + "</link:calculationLink>\n</link:linkbase>\n";
}

QByteArray loc(const QByteArray &href, const QByteArray &label)
{
    return "<link:loc xlink:type=\"locator\" xlink:href=\"" + href + "\" xlink:label=\"" + label + "\"/>\n";
}

// The order is fixed at 1; the weight is passed as text, so a test can compare it unchanged.
QByteArray arc(const QByteArray &from, const QByteArray &to, const QByteArray &weight = "1")
{
    return "<link:calculationArc xlink:type=\"arc\" xlink:arcrole=\"http://www.xbrl.org/2003/arcrole/summation-item\""
           " xlink:from=\"" + from + "\" xlink:to=\"" + to + "\" order=\"1\" weight=\"" + weight + "\"/>\n";
}

// Missing folders are created and an existing file is overwritten. A failed check marks the
// running test as failed but returns only from this helper, so the caller goes on. The file is
// closed on return, which puts the bytes in place before a reader opens it.
void scrivi(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

int messaggi()
{
    return ToolMgr::msgMgr->GetListaMessaggi().size();
}

// Qt Test runs each slot X once per row of its X_data slot. The temporary folder and the counter
// are shared by all of them, so files of earlier rows remain beside the new ones until the object
// is destroyed.
class TestXbrlSchema : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Raised before use: the folders are tax1, tax2 and so on, and no test finds a linkbase left
    // by another.
    int m_n = 0;

    // A taxonomy folder of its own with the schema file; its path.
    QString schema(const QByteArray &text)
    {
        const QString folder = m_dir.filePath(QStringLiteral("tax%1").arg(++m_n));
        const QString path = folder + QStringLiteral("/schema.xsd");
        scrivi(path, text);
        return path;
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        QVERIFY(m_dir.isValid());
    }
    // Runs before each test function and each data row, so the counts from messaggi() start at
    // zero and cover one row only.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
    }

    void elementCodes_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QList<int>>("codes"); // abstract, balance, nillable, periodType, substitution, type
        QTest::newRow("credit duration item monetary")
            << QByteArray("balance=\"credit\" periodType=\"duration\" substitutionGroup=\"xbrli:item\""
                          " type=\"xbrli:monetaryItemType\"")
            << QList<int>{0, 1, 0, 1, 0, 1};
        // Each of the six codes differs from the row above, so a field stuck at one value fails in
        // one of the two rows.
        QTest::newRow("debit instant tuple string abstract nillable")
            << QByteArray("balance=\"debit\" periodType=\"instant\" substitutionGroup=\"xbrli:tuple\""
                          " type=\"xbrli:stringItemType\" abstract=\"true\" nillable=\"true\"")
            << QList<int>{1, 0, 1, 0, 1, 0};
        // Code 2 stands for neither credit nor debit, and for neither duration nor instant. The
        // type defaults to 1, the same code as monetary, and the substitution group to 0, the same
        // as item.
        QTest::newRow("no attributes: the defaults") << QByteArray() << QList<int>{0, 2, 0, 2, 0, 1};
        QTest::newRow("other period type") << QByteArray("periodType=\"forever\"") << QList<int>{0, 2, 0, 2, 0, 1};
        QTest::newRow("case counts") << QByteArray("balance=\"Credit\" periodType=\"Instant\" abstract=\"True\"")
                                     << QList<int>{0, 2, 0, 2, 0, 1};
        // An unrecognised type falls back to the default, so code 1 does not prove that the
        // declaration said monetary.
        QTest::newRow("decimal item keeps monetary")
            << QByteArray("type=\"xbrli:decimalItemType\"") << QList<int>{0, 2, 0, 2, 0, 1};
        // The whole value is compared, prefix included: x:stringItemType gives 1 and not 0,
        // x:tuple gives 0 and not 1.
        QTest::newRow("prefix counts") << QByteArray("type=\"x:stringItemType\" substitutionGroup=\"x:tuple\"")
                                       << QList<int>{0, 2, 0, 2, 0, 1};
    }
    void elementCodes()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QList<int>, codes);
        XbrlDocumentParam p;
        p.schema_path = schema(schemaText("<xs:element id=\"t_E\" name=\"E\" " + attributes + "/>\n", QByteArray()));
        // The list is held by value because the XbrlSchema is a temporary; e below refers into
        // this list.
        const QList<Element> elements = XbrlSchema(&p).GetElements();
        QCOMPARE(elements.size(), 1);
        const Element &e = elements.first();
        QCOMPARE(e.id, QStringLiteral("t_E"));
        QCOMPARE(e.name, QStringLiteral("E"));
        // The inner parentheses are needed: the commas within the braces would otherwise split the
        // macro's arguments.
        QCOMPARE((QList<int>{int(e.abstract), e.balance, int(e.nillable), e.periodType, e.substitutionGroup, e.type}),
                 codes);
        QVERIFY(e.amountZelmar.isEmpty() && e.amountCalculated.isEmpty());
    }

    // Local declarations and references have no id and are not kept; any
    // prefix of the element name is read; a damaged schema keeps what came
    // before the damage.
    void elementsKeptAndDropped()
    {
        XbrlDocumentParam p;
        // The stray end tag after t_C is the damage: t_A, t_B and t_C come before it and are kept,
        // t_D comes after it and is lost. The second element has no id, and t_B uses another
        // prefix for the same namespace.
        p.schema_path = schema(schemaText("<xs:element id=\"t_A\" name=\"A\"/>\n"
                                          "<xs:element name=\"NoId\" type=\"xbrli:monetaryItemType\"/>\n"
                                          "<xsd:element xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" id=\"t_B\" name=\"B\"/>\n"
                                          "<xs:element id=\"t_C\" name=\"C\"/></mismatch>\n"
                                          "<xs:element id=\"t_D\" name=\"D\"/>\n",
                                          QByteArray()));
        QStringList ids;
        for (const Element &e : XbrlSchema(&p).GetElements())
            ids << e.id;
        QCOMPARE(ids, (QStringList{"t_A", "t_B", "t_C"}));
        // A null parameter is accepted and gives an empty result.
        QVERIFY(XbrlSchema(nullptr).GetElements().isEmpty());
        XbrlDocumentParam missing;
        missing.schema_path = m_dir.filePath(QStringLiteral("missing.xsd"));
        const XbrlSchema none(&missing);
        // An unreadable schema yields no linkbase document at all, unlike a readable one whose
        // linkbases are all skipped, which still yields one.
        QVERIFY(none.GetElements().isEmpty() && none.GetLinkbaseDocuments().isEmpty());
        QVERIFY(none.GetCalculationArcs().isEmpty());
    }

    void linkbaseRoles_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<int>("links");
        QTest::newRow("calculation") << QByteArray(kRoleCalc) << 1;
        // The word "calculation" is enough, wherever it stands in the role; the capital C below
        // shows that case counts.
        QTest::newRow("anywhere in the role") << QByteArray("urn:my-calculation-links") << 1;
        QTest::newRow("presentation") << QByteArray("http://www.xbrl.org/2003/role/presentationLinkbaseRef") << 0;
        QTest::newRow("label") << QByteArray("http://www.xbrl.org/2003/role/labelLinkbaseRef") << 0;
        QTest::newRow("capital C") << QByteArray("http://www.xbrl.org/2003/role/CalculationLinkbaseRef") << 0;
        QTest::newRow("no role") << QByteArray() << 0;
    }
    void linkbaseRoles()
    {
        QFETCH(QByteArray, role);
        QFETCH(int, links);
        XbrlDocumentParam p;
        p.schema_path = schema(schemaText(QByteArray(), annotation(linkbaseRef("calc.xml", role))));
        // The file exists in every row, so a count of zero links can come only from the role.
        scrivi(QFileInfo(p.schema_path).dir().filePath("calc.xml"), calcText(loc("schema.xsd#t_A", "A")));
        const XbrlSchema s(&p);
        QCOMPARE(s.GetLinkbaseDocuments().size(), 1);
        QCOMPARE(s.GetLinkbaseDocuments().first().links.size(), links);
        // The guard keeps first() from being called on an empty list in the rows without links.
        if (links)
            QCOMPARE(s.GetLinkbaseDocuments().first().links.first().locators.size(), 1);
        // A linkbase skipped for its role is not an error and leaves no message.
        QCOMPARE(messaggi(), 0);
    }

    // Every linkbaseRef after the first appinfo lands in the one document;
    // relative hrefs are read in the schema's folder, also in a subfolder,
    // whatever the current folder.
    void appinfosAndFolders()
    {
        XbrlDocumentParam p;
        p.schema_path = schema(schemaText("<xs:element id=\"t_A\" name=\"A\"/>",
                                          annotation(linkbaseRef("calc1.xml")) + annotation(linkbaseRef("sub/calc2.xml"))));
        const QDir folder = QFileInfo(p.schema_path).dir();
        scrivi(folder.filePath("calc1.xml"), calcText(loc("schema.xsd#t_P", "P") + loc("schema.xsd#t_A", "A") + arc("P", "A")));
        // The locators climb back with "../" because this linkbase lies one folder below the
        // schema.
        scrivi(folder.filePath("sub/calc2.xml"),
               calcText(loc("../schema.xsd#t_Q", "Q") + loc("../schema.xsd#t_A", "A") + arc("Q", "A", "-1")));
        const QString cwd = QDir::currentPath();
        // From here a relative href read against the current folder would not find calc1.xml. The
        // old folder is restored before the first check, since a failing check returns at once and
        // would leave later tests in the wrong folder.
        QDir::setCurrent(QDir::tempPath());
        const XbrlSchema s(&p);
        QDir::setCurrent(cwd);
        QCOMPARE(s.GetLinkbaseDocuments().size(), 1);
        QCOMPARE(s.GetLinkbaseDocuments().first().links.size(), 2);
        const QList<CalculationArc> arcs = s.GetCalculationArcs();
        QCOMPARE(arcs.size(), 2);
        // Arcs come in the order of the linkbaseRefs: P from calc1.xml, then Q from sub/calc2.xml.
        QCOMPARE(arcs.at(0).fromLocator.elementId, QStringLiteral("t_P"));
        QCOMPARE(arcs.at(1).fromLocator.elementId, QStringLiteral("t_Q"));
        QCOMPARE(arcs.at(1).weight, QStringLiteral("-1"));
        QCOMPARE(arcs.at(1).order, QStringLiteral("1"));
        QCOMPARE(arcs.at(1).toLocators.size(), 1);
        // The file part stays as written in the href; it is not resolved to a path.
        QCOMPARE(arcs.at(1).toLocators.first().schemaFile, QStringLiteral("../schema.xsd"));
        QCOMPARE(messaggi(), 0);
    }

    void locatorHref_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        QTest::newRow("file and id") << "schema.xsd#t_A" << "schema.xsd" << "t_A";
        // Without a hash the text is not taken as a file name: both parts stay empty, though href
        // itself is kept.
        QTest::newRow("no hash") << "schema.xsd" << "" << "";
        QTest::newRow("leading hash") << "#t_A" << "" << "t_A";
        // The href is split at each hash into a.xsd, b and c; the third part is dropped.
        QTest::newRow("two hashes") << "a.xsd#b#c" << "a.xsd" << "b";
        QTest::newRow("empty") << "" << "" << "";
    }
    void locatorHref()
    {
        QFETCH(QString, href);
        QFETCH(QString, file);
        QFETCH(QString, id);
        QXmlStreamReader reader("<loc href=\"" + href + "\" label=\"L\"/>");
        // The first readNext() reaches the start of the document, the second the loc element,
        // whose attributes the Locator takes from the reader's current position.
        reader.readNext();
        reader.readNext();
        const Locator l(reader);
        QCOMPARE(l.href, href);
        QCOMPARE(l.label, QStringLiteral("L"));
        QCOMPARE(l.schemaFile, file);
        QCOMPARE(l.elementId, id);
    }

    // Two locators of one label: an arc from it takes the first, an arc to
    // it both; labels of no locator resolve to nothing.
    void arcsResolved()
    {
        XbrlDocumentParam p;
        p.schema_path = schema(schemaText(QByteArray(), annotation(linkbaseRef("calc.xml"))));
        // X labels both t_X1 and t_X2. The arc from X to P starts at t_X1 alone, the arc from P to
        // X ends at both, and the third arc names two labels that no locator has.
        scrivi(QFileInfo(p.schema_path).dir().filePath("calc.xml"),
               calcText(loc("schema.xsd#t_X1", "X") + loc("schema.xsd#t_X2", "X") + loc("schema.xsd#t_P", "P")
                        + arc("X", "P") + arc("P", "X") + arc("Nobody", "None")));
        const QList<CalculationArc> arcs = XbrlSchema(&p).GetCalculationArcs();
        // The unresolved arc is still listed, so callers must expect an empty fromLocator and no
        // toLocators.
        QCOMPARE(arcs.size(), 3);
        QCOMPARE(arcs.at(0).fromLocator.elementId, QStringLiteral("t_X1"));
        QCOMPARE(arcs.at(1).toLocators.size(), 2);
        QCOMPARE(arcs.at(1).toLocators.at(0).elementId, QStringLiteral("t_X1"));
        QCOMPARE(arcs.at(1).toLocators.at(1).elementId, QStringLiteral("t_X2"));
        QVERIFY(arcs.at(2).fromLocator.href.isEmpty() && arcs.at(2).fromLocator.elementId.isEmpty());
        QVERIFY(arcs.at(2).toLocators.isEmpty());
    }

    // A linkbase href is followed only to a regular file of the taxonomy's
    // folder tree: the others leave their link empty and are reported once
    // each, however often they are referenced.
    void refusedHrefs_data()
    {
        QTest::addColumn<QString>("href");
        QTest::newRow("parent folder") << "../outside.xml";
        // A placeholder: refusedHrefs() replaces it with the full path of outside.xml.
        QTest::newRow("absolute outside") << "OUTSIDE";
        // It exists but is not a regular file, and reading it would never reach an end.
        QTest::newRow("device") << "/dev/zero";
        // The name lies inside the folder but its target does not, so the link has to be resolved
        // before the folder is compared.
        QTest::newRow("link to outside") << "link.xml";
        QTest::newRow("web address") << "http://www.example.com/calc.xml";
        QTest::newRow("missing") << "missing.xml";
        QTest::newRow("folder") << "sub";
    }
    void refusedHrefs()
    {
        QFETCH(QString, href);
        XbrlDocumentParam p;
        const QString outside = m_dir.filePath(QStringLiteral("outside.xml"));
        // The file outside holds a valid arc from A to B: if any href were followed to it, the arc
        // list below would not be empty.
        scrivi(outside, calcText(loc("schema.xsd#t_A", "A") + loc("schema.xsd#t_B", "B") + arc("A", "B")));
        if (href == QLatin1String("OUTSIDE"))
            href = outside;
        const QByteArray ref = linkbaseRef(href.toUtf8());
        // The same reference twice must give two links but one message.
        p.schema_path = schema(schemaText(QByteArray(), annotation(ref + ref)));
        const QDir folder = QFileInfo(p.schema_path).dir();
        QVERIFY(QFile::link(outside, folder.filePath("link.xml")));
        QVERIFY(folder.mkpath("sub"));
        const XbrlSchema s(&p);
        QCOMPARE(s.GetLinkbaseDocuments().first().links.size(), 2);
        QVERIFY(s.GetCalculationArcs().isEmpty());
        QCOMPARE(messaggi(), 1);
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first());
        // The message carries the href as the schema wrote it, not a resolved path.
        QCOMPARE(m.testoAggiuntivo, href);
    }

    // A linkbase beyond the size limit is not read (the file is sparse:
    // nothing is written to disk).
    void oversizedLinkbaseRefused()
    {
        XbrlDocumentParam p;
        p.schema_path = schema(schemaText(QByteArray(), annotation(linkbaseRef("big.xml") + linkbaseRef("small.xml"))));
        const QDir folder = QFileInfo(p.schema_path).dir();
        const QByteArray body = calcText(loc("schema.xsd#t_A", "A") + loc("schema.xsd#t_B", "B") + arc("A", "B"));
        scrivi(folder.filePath("big.xml"), body);
        scrivi(folder.filePath("small.xml"), body);
        QFile big(folder.filePath("big.xml"));
        // One byte past the limit. The valid text stays at the start of the file, so its arc would
        // be found if the size were ignored.
        QVERIFY(big.resize(CalculationLink::kMaxLinkbaseBytes + 1));
        const XbrlSchema s(&p);
        // The one arc comes from small.xml: a refused linkbase does not stop the reading of the
        // next.
        QCOMPARE(s.GetCalculationArcs().size(), 1);
        QVERIFY(s.GetLinkbaseDocuments().first().links.first().text.isEmpty());
        QCOMPARE(messaggi(), 1);
    }
};

} // namespace zt_xbrlschema

using zt_xbrlschema::TestXbrlSchema;

// The using declaration lets the macro take the class name without its namespace. The .moc include
// must follow the class, as a Q_OBJECT class declared in a .cpp file needs its generated code
// there.
ZEL_TEST(TestXbrlSchema)
#include "tst_xbrlschema.moc"
