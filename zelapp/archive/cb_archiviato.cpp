/*
 * Offers the parts of an accounting document for an archive and writes the chosen ones through a
 * converter. The parameter object builds its items from what the document holds; options read from
 * a map or from XML then change ticks and views of those items but add none. FaiTutto joins the
 * computed columns to the transactions, and FaiTutto_PreparaTutto sends the parts in a fixed
 * order: reports, VAT summary and tables, accounts by period, VAT by period, cards, file
 * information. Items and tables are matched by number, which for a stored table is its data unit
 * type. A part that reports a failure or a cancellation ends the run, and the converter withdraws
 * what it had begun.
 */
#include "zelapp/archive/cb_archiviato.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/converters/converttabellato.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/ipreferiti.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportouttools/reporttabdati.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/xmlserialiser.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/icreaaccountingreport.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/texts/contatext.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QTextStream>

#include <functional>
#include <memory>

// ToXml writes these names and FromXml looks for them, so both directions change together.
const char *const CB_ArchiviaTo_parametri::XML_NAME = "ArchiviaOpzioniCB";
const char *const CB_ArchiviaTo_parametri::Item::XML_NAME = "ExportItem";

// Each id serves twice, to fetch the stored compositions with PreferitiGetParam and to make the
// creator with CreaReportCreator, so one string has to suit both.
#define CB_REPORT_GRUPPI_ID "ReportEnhancedGruppiJC"
#define CB_REPORT_SEMPLICE_ID "ReportEnhancedSemplice"

namespace {

using CBParam = CB_ArchiviaTo_parametri;

// The store and creator id of the enhanced report of the books: the
// statement per groups of double entry, the income and expense statement
// of the other books; empty for books without one.
QString cbReportId(const ContBase *conta)
{
    if (conta && conta->IsDoppia())
        return QStringLiteral(CB_REPORT_GRUPPI_ID);
    if (conta && conta->IsCassaOSemplice())
        return QStringLiteral(CB_REPORT_SEMPLICE_ID);
    // Callers take the empty id as "no report": the list then offers none and FaiTutto_Report
    // succeeds without writing.
    return QString();
}

// The temporary copy that describes a by-period item.
const quint32 kCbTabellaTemporanea = 1002;

// The tables offered, in the order of the list.
const int kCbTabelle[] = {CBParam::ID_CONTI,  CBParam::ID_CATEGORIE, CBParam::ID_MOVIMENTI, CBParam::ID_TOTALI,
                          CBParam::ID_IVACOD, CBParam::ID_CAMBI,     CBParam::ID_BUDGET};

// The letters of "export_include": the items of a letter and whether an
// absent letter ticks them.
struct CbLettera
{
    char letter;
    // A 0 marks an unused place and is skipped by ConvertFrom_Map, so an item whose id is 0 could
    // not be listed here.
    int ids[2];
    bool defaultValue;
};
// A letter with two ids sets both alike: 'N' decides the account cards and the category cards
// together. The letter 'M' has no row because it sets periodiAnnoCompleto, which is an option and
// not an item.
const CbLettera kCbLettere[] = {
    {'B', {CBParam::ID_STATISTICA, 0}, true},
    {'C', {CBParam::ID_MOVIMENTI, 0}, true},
    {'D', {CBParam::ID_CONTI, 0}, true},
    {'E', {CBParam::ID_CATEGORIE, 0}, true},
    {'F', {CBParam::ID_TOTALI, 0}, true},
    {'G', {CBParam::ID_CAMBI, 0}, true},
    {'H', {CBParam::ID_IVACOD, CBParam::ID_RIASSUNTOIVA}, true},
    {'I', {CBParam::ID_CONTI_PERIODI, CBParam::ID_CATEGORIE_PERIODI}, true},
    {'N', {CBParam::ID_SCHEDE_CONTI, CBParam::ID_SCHEDE_CATEGORIE}, true},
    {'L', {CBParam::ID_RIASSUNTOIVA_PERIODI, 0}, true},
    {'O', {CBParam::ID_REPORT_1, 0}, false},
    {'P', {CBParam::ID_REPORT_2, 0}, false},
};

// A decimal option; absent leaves the value, 0 (or a text that is no
// number) gives the replacement.
void cbNumeroOpzione(const QMap<QString, QString> &options, const char *key, int &value, int replacement,
                     bool belowOne)
{
    const auto it = options.constFind(QLatin1String(key));
    if (it == options.constEnd())
        return;
    // toInt gives 0 for a text that is no number, so such a text takes the same path as a written
    // 0.
    const int read = it.value().trimmed().toInt();
    // With belowOne false just 0 is replaced: "0" for export_include_ma gives 1 and "6" gives 6.
    // With belowOne true anything under 1 is replaced, so "-5" for export_include_mm gives 36.
    value = (belowOne ? read < 1 : read == 0) ? replacement : read;
}
} // namespace

// ---------------------------------------------------------------------------
// Item

CB_ArchiviaTo_parametri::Item::Item(ZDTabDati *table)
{
    LoadListView(table);
}

CB_ArchiviaTo_parametri::Item::Item(int id, const QString &description, ZDTabDati *table)
{
    // The table is loaded first because LoadListView also sets the id and the description from it;
    // the given ones must come after to win. The VAT by-period item depends on this: it takes its
    // views from the VAT summary table but keeps ID_RIASSUNTOIVA_PERIODI as its id.
    LoadListView(table);
    m_id = id;
    m_descr = description;
}

CB_ArchiviaTo_parametri::Item::Item(int id, const QString &description, IPreferiti &store)
{
    // This overload of LoadListView leaves id and description alone, so they come from the
    // arguments.
    LoadListView(store);
    m_id = id;
    m_descr = description;
}

// Fills the item from a table: id, description, the visible views as choices, and a preselected
// view. The lists are emptied before the null test, so a null table gives an item without views
// whose id and description are unchanged.
void CB_ArchiviaTo_parametri::Item::LoadListView(ZDTabDati *table)
{
    m_viewList.clear();
    m_viewSelected.clear();
    if (!table)
        return;
    m_id = qint32(table->GetTipoDataUnit());
    m_descr = table->GetHeader();
    const TipoVisteList &views = table->GetVisteList();
    for (int i = 0; i < views.count(); ++i) {
        const ColonnaList &view = views.at(i);
        if (!view.visibile)
            continue;
        ContCampo entry;
        // The XML name is the value kept in m_viewSelected and compared again in GetVistaTabella;
        // the other name is just the text to show.
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, view.GetNomeVistaXML());
        entry.CampoDatiSet(ListaContCampo::NcdText, view.GetNomeVista());
        m_viewList.AddContCampo(entry);
    }
    for (int i = 0; i < views.count(); ++i) {
        // The default is looked for by its view number, not by its position in the list, since the
        // two need not agree.
        if (views.at(i).nrVista == views.GetDefaultNrVista()) {
            m_viewSelected = views.at(i).GetNomeVistaXML();
            return;
        }
    }
    // No view carries the default number, so the first one is taken. Without views the selection
    // stays empty, which GetVistaTabella turns into view 0.
    if (views.count() > 0)
        m_viewSelected = views.at(0).GetNomeVistaXML();
}

// Fills the choices with the stored compositions of a report, which take the place of views for
// the report items. The name selected here is what FaiTutto_Report later hands to the creator.
void CB_ArchiviaTo_parametri::Item::LoadListView(IPreferiti &store)
{
    m_viewList.clear();
    const QString defaultId = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
    ContCampo first;
    first.CampoDatiSet(ListaContCampo::NcdReturnValue, defaultId);
    first.CampoDatiSet(ListaContCampo::NcdText, AppText(AppText::PREFERITI_DEFAULT).translate());
    m_viewList.AddContCampo(first);
    for (const QString &name : store.GetNomiPreferiti()) {
        // The default composition was already put first under its translated text; without this
        // test it would show up a second time under its bare id.
        if (name == defaultId)
            continue;
        ContCampo entry;
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, name);
        entry.CampoDatiSet(ListaContCampo::NcdText, name);
        m_viewList.AddContCampo(entry);
    }
    m_viewSelected = store.GetPreferitoInUso();
}

void CB_ArchiviaTo_parametri::Item::FromXml(const QDomNode &node)
{
    // Without the element the item stays as it was.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToi(from, QStringLiteral("id"), m_id);
    XmlSerialiser::XmlToQString(from, QStringLiteral("descr"), m_descr);
    XmlSerialiser::XmlToBool(from, QStringLiteral("print"), m_print);
    XmlSerialiser::XmlToi(from, QStringLiteral("type"), m_type);
    XmlSerialiser::XmlToQString(from, QStringLiteral("viewSelected"), m_viewSelected);
}

// Stores the chosen view but not the list of views offered, which is built again from the
// document's tables or from the report store.
QDomNode CB_ArchiviaTo_parametri::Item::ToXml() const
{
    QDomElement e = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::CreateNode(QStringLiteral("id"), QString::number(m_id), e);
    XmlSerialiser::StringToXml(QStringLiteral("descr"), m_descr, e);
    XmlSerialiser::BoolToXml(QStringLiteral("print"), m_print, e);
    XmlSerialiser::CreateNode(QStringLiteral("type"), QString::number(m_type), e);
    XmlSerialiser::StringToXml(QStringLiteral("viewSelected"), m_viewSelected, e);
    XmlSerialiser::AppendCopy(e, ParametriDlgXML::ToXml());
    return e;
}

// ---------------------------------------------------------------------------
// CB_ArchiviaTo_parametri

CB_ArchiviaTo_parametri::CB_ArchiviaTo_parametri(int tipo, ZelCartella *document, ZDTabDati *fileInfo)
    : ConvertTo_Parametri(tipo)
{
    RiempiValoriDiDefault(tipo, document, fileInfo);
}

// Sets the plain options first and then lists the parts the document can give, in the order they
// are offered. Without a document only the plain options are set and the list stays empty. An item
// is added just when its source exists, so the later steps can treat an id that is not listed as a
// part not wanted.
void CB_ArchiviaTo_parametri::RiempiValoriDiDefault(int tipo, ZelCartella *document, ZDTabDati *fileInfo)
{
    m_items.clear();
    // One month for accounts and three for VAT are also the replacements ConvertFrom_Map uses when
    // the option is given as 0.
    contiPeriodiNrMesi = 1;
    ivaPeriodiNrMesi = 3;
    periodiAnnoCompleto = true;
    formatoPagina = QStringLiteral("A4");
    numerazionePagineProgressiva = true;
    if (tipo == Excel) {
        parametriIva.includiMov = false;
        parametriIva.includiPerc = false;
    } else if (tipo == Xml) {
        parametriIva.includiPerc = false;
    }
    if (!document)
        return;
    // A PDF archive offers the enhanced report of the books, with a second
    // composition when the store holds two or more; ticked like every other
    // part of the whole list.
    auto *conta = dynamic_cast<ContBase *>(document->GetZelAction());
    const QString reportId = cbReportId(conta);
    if (tipo == Pdf && !reportId.isEmpty()) {
        IPreferiti store = conta->PreferitiGetParam(reportId);
        const QString descr = QCoreApplication::translate("CB_ArchiviaTo_parametri", "Enhanced balance sheet");
        AddTable(ID_REPORT_1, descr, store);
        SetPrintTable(ID_REPORT_1, true);
        // Both items start on the composition in use; they differ by id alone until a view is
        // chosen for them, which is why the second is offered only when there is something else to
        // choose.
        if (store.GetNomiPreferiti().size() >= 2) {
            AddTable(ID_REPORT_2, descr, store);
            SetPrintTable(ID_REPORT_2, true);
        }
    }
    // The order of kCbTabelle becomes the order of the items. A table the book does not have gives
    // null and is left out.
    for (int id : kCbTabelle) {
        if (ZDTabDati *table = document->GetTabDati(quint32(id)))
            AddTable(table, true);
    }
    // The VAT summary, computed when the archive is made, only in a book
    // that has its table (a book with VAT).
    if (ZDTabDati *vat = document->GetTabDati(quint32(ID_RIASSUNTOIVA))) {
        // The VAT table describes both the summary and its by-period part, so the ids are passed
        // explicitly to keep the two items apart.
        AddTable(ID_RIASSUNTOIVA,
                 TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB), document->LangCurrent()).header, vat);
        SetPrintTable(ID_RIASSUNTOIVA, true);
        AddTable(ID_RIASSUNTOIVA_PERIODI,
                 TipoNomeCampoCrea(ContaText(ContaText::IVACODPERIODO_NOMETAB), document->LangCurrent()).header, vat);
        SetPrintTable(ID_RIASSUNTOIVA_PERIODI, true);
    }
    // The accounts and categories by period: their tables are made only
    // when the archive runs, so each item is described by a viewless copy
    // of its source table named as the part, dropped at once.
    const LangModule *lang = document->LangCurrent();
    const struct
    {
        int source;
        int id;
        ContaText::TextId name;
    } periodi[] = {{ID_CONTI, ID_CONTI_PERIODI, ContaText::CONTIPERIODO_NOMETAB},
                   {ID_CATEGORIE, ID_CATEGORIE_PERIODI, ContaText::CATEGORIEPERIODO_NOMETAB}};
    for (const auto &p : periodi) {
        if (!document->GetTabDati(quint32(p.source)))
            continue;
        ZDTabDati *copy = document->CreateTabDatiCopia(kCbTabellaTemporanea, quint32(p.source));
        if (!copy)
            continue;
        copy->SetName(TipoNomeCampoCrea(ContaText(p.name), lang));
        // An empty view list leaves the item without a selection, so the by-period table is later
        // written with view 0.
        copy->SetVisteList(TipoVisteList());
        AddTable(p.id, copy->GetHeader(), copy);
        SetPrintTable(p.id, true);
        // The item has already taken the header and id it needs and holds no pointer to the copy.
        // Deleting it within the round also frees the temporary id, which the second round uses
        // again.
        document->DeleteZelDataUnit(copy);
    }
    // The account and category cards, listed with the views of their
    // table, for the accounting types that make cards.
    const bool schede = conta && conta->SchedaConto_IsDisponibile() && conta->GetTabSchedaConto();
    if (ZDTabDati *conti = schede ? document->GetTabDati(quint32(ID_CONTI)) : nullptr) {
        AddTable(ID_SCHEDE_CONTI, TipoNomeCampoCrea(ContaText(ContaText::SCHEDECONTO_NOMETAB), lang).header, conti);
        SetPrintTable(ID_SCHEDE_CONTI, true);
    }
    if (ZDTabDati *categorie = schede ? document->GetTabDati(quint32(ID_CATEGORIE)) : nullptr) {
        AddTable(ID_SCHEDE_CATEGORIE, TipoNomeCampoCrea(ContaText(ContaText::SCHEDECATEGORIA_NOMETAB), lang).header,
                 categorie);
        SetPrintTable(ID_SCHEDE_CATEGORIE, true);
    }
    // A caller that already has the file information passes it in; CB_ArchiviaTo passes null, so
    // the table is made here to describe the item.
    if (!fileInfo) {
        StructFaiStatistica stat(document);
        document->FaiStatistica_CreaTabdDati(stat);
        fileInfo = stat.tabella;
    }
    if (fileInfo) {
        AddTable(ID_STATISTICA, fileInfo->GetHeader(), fileInfo);
        SetPrintTable(ID_STATISTICA, true);
    }
}

// A negative index gives the first item and one past the end gives null: with three items, -1
// gives item 0, 2 gives item 2 and 3 gives null. The pointer leads into m_items, so adding or
// inserting an item may invalidate it.
CB_ArchiviaTo_parametri::Item *CB_ArchiviaTo_parametri::GetTabellaByIndex(int index)
{
    if (m_items.isEmpty() || index >= m_items.size())
        return nullptr;
    return &m_items[index < 0 ? 0 : index];
}

// Searches from the front, so of two items with the same id the first is returned. Null means the
// document does not offer that part, and callers rely on this to skip it.
CB_ArchiviaTo_parametri::Item *CB_ArchiviaTo_parametri::GetTabella(int id)
{
    for (Item &item : m_items) {
        if (item.GetId() == id)
            return &item;
    }
    return nullptr;
}

const CB_ArchiviaTo_parametri::Item *CB_ArchiviaTo_parametri::GetTabella(int id) const
{
    for (const Item &item : m_items) {
        if (item.GetId() == id)
            return &item;
    }
    return nullptr;
}

// An id that is not listed is ignored, so callers need not know which parts the book has.
void CB_ArchiviaTo_parametri::SetPrintTable(int id, bool print)
{
    if (Item *item = GetTabella(id))
        item->SetPrint(print);
}

void CB_ArchiviaTo_parametri::SetPrintTableAll(bool print)
{
    for (Item &item : m_items)
        item.SetPrint(print);
}

void CB_ArchiviaTo_parametri::SetPrintTableFromOption(int id, const QString &text, QChar letter, bool defaultValue)
{
    Item *item = GetTabella(id);
    if (!item)
        return;
    // The default goes in through flag, which SetBoolFromOptions can then change according to the
    // letter; the result is set either way, so an earlier tick does not survive.
    bool flag = defaultValue;
    CmdExecute_param::SetBoolFromOptions(text, letter, flag);
    item->SetPrint(flag);
}

void CB_ArchiviaTo_parametri::AddTable(ZDTabDati *table, bool print)
{
    Item item(table);
    // A false print leaves the item's initial tick untouched; it does not clear it.
    if (print)
        item.SetPrint(true);
    m_items.append(item);
}

void CB_ArchiviaTo_parametri::AddTable(int id, const QString &description, ZDTabDati *table)
{
    m_items.append(Item(id, description, table));
}

void CB_ArchiviaTo_parametri::AddTable(int id, const QString &description, IPreferiti &store)
{
    m_items.append(Item(id, description, store));
}

// Does the same as AddTable but puts the item at the front of the list, which moves the index of
// the items already there by one.
void CB_ArchiviaTo_parametri::InsertTable(ZDTabDati *table, bool print)
{
    Item item(table);
    if (print)
        item.SetPrint(true);
    m_items.prepend(item);
}

void CB_ArchiviaTo_parametri::InsertTable(int id, const QString &description, ZDTabDati *table)
{
    m_items.prepend(Item(id, description, table));
}

void CB_ArchiviaTo_parametri::InsertTable(int id, const QString &description, IPreferiti &store)
{
    m_items.prepend(Item(id, description, store));
}

// Applies the options of a command on top of the defaults. The ticks are cleared first and then
// set letter by letter, so the result depends on "export_include" and the defaults in kCbLettere,
// not on what was ticked before. A missing "export_include" reads as an empty text. An item
// without a letter, such as ID_BUDGET, ends up unticked.
void CB_ArchiviaTo_parametri::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    ConvertTo_Parametri::ConvertFrom_Map(options);
    SetPrintTableAll(false);
    const QString include = options.value(QStringLiteral("export_include"));
    for (const CbLettera &row : kCbLettere) {
        for (int id : row.ids) {
            if (id)
                SetPrintTableFromOption(id, include, QLatin1Char(row.letter), row.defaultValue);
        }
    }
    // periodiAnnoCompleto goes in with its present value, which serves as the default here.
    CmdExecute_param::SetBoolFromOptions(include, QLatin1Char('M'), periodiAnnoCompleto);
    cbNumeroOpzione(options, "export_include_ma", contiPeriodiNrMesi, 1, false);
    cbNumeroOpzione(options, "export_include_mv", ivaPeriodiNrMesi, 3, false);
    cbNumeroOpzione(options, "export_include_mm", maxNrPeriodi, 36, true);
    periodo.ConvertFrom_Map(options);
    parametriIva.ConvertFrom_Map(options);
}

// Restores saved options into a list already built from the document. The document decides which
// parts exist: a saved item whose id is not listed is dropped, and a listed item that was not
// saved keeps its tick and view.
void CB_ArchiviaTo_parametri::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    ParametriDlgXML::FromXml(from);
    ConvertTo_Parametri::FromXml(from);
    XmlSerialiser::XmlToi(from, QStringLiteral("contiPeriodiNrMesi"), contiPeriodiNrMesi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("periodiAnnoCompleto"), periodiAnnoCompleto);
    XmlSerialiser::XmlToi(from, QStringLiteral("ivaPeriodiNrMesi"), ivaPeriodiNrMesi);
    const QDomElement list = from.firstChildElement(QStringLiteral("exportItemList"));
    for (QDomElement e = list.firstChildElement(QStringLiteral("exportItem")); !e.isNull();
         e = e.nextSiblingElement()) {
        // The saved item is read into a temporary one to learn its id; just the tick and the view
        // are carried over, so the description and the choices stay those of the present document.
        Item read;
        read.FromXml(e);
        if (Item *item = GetTabella(read.GetId())) {
            item->SetPrint(read.GetPrint());
            item->SetView(read.GetView());
        }
    }
    FromXmlChild(from, QStringLiteral("periodo"), periodo);
    FromXmlChild(from, QStringLiteral("parametriIva"), parametriIva);
}

// Writes the options of this class and copies the nodes of both base classes into the same
// element, which is why FromXml hands that one element to each of them.
QDomNode CB_ArchiviaTo_parametri::ToXml() const
{
    QDomElement e = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::CreateNode(QStringLiteral("contiPeriodiNrMesi"), QString::number(contiPeriodiNrMesi), e);
    XmlSerialiser::BoolToXml(QStringLiteral("periodiAnnoCompleto"), periodiAnnoCompleto, e);
    XmlSerialiser::CreateNode(QStringLiteral("ivaPeriodiNrMesi"), QString::number(ivaPeriodiNrMesi), e);
    QDomElement list = XmlSerialiser::CreateNode(QStringLiteral("exportItemList"), QString(), e);
    for (const Item &item : m_items)
        ToXmlChild(list, QStringLiteral("exportItem"), item);
    ToXmlChild(e, QStringLiteral("periodo"), periodo);
    ToXmlChild(e, QStringLiteral("parametriIva"), parametriIva);
    XmlSerialiser::AppendCopy(e, ConvertTo_Parametri::ToXml());
    XmlSerialiser::AppendCopy(e, ParametriDlgXML::ToXml());
    return e;
}

// ---------------------------------------------------------------------------
// CB_ArchiviaTo

CB_ArchiviaTo::CB_ArchiviaTo(ZelCartella *document, int tipo)
    : ArchiviaTo(document, tipo)
{
    // The document's items are listed here already, so the object must be built while the document
    // has the tables to be offered.
    m_param = new CB_ArchiviaTo_parametri(tipo, document, nullptr);
}

// Null when m_param is not of this class. FaiTutto tests this before it opens the converter, and
// the other methods treat null as nothing ticked.
CB_ArchiviaTo_parametri *CB_ArchiviaTo::GetParametriCB() const
{
    return dynamic_cast<CB_ArchiviaTo_parametri *>(m_param);
}

// Null without a document and also when its action is not an accounting one; the steps that need
// the books then have nothing to write.
ContBase *CB_ArchiviaTo::GetContBase() const
{
    return m_cartella ? dynamic_cast<ContBase *>(m_cartella->GetZelAction()) : nullptr;
}

// A part that is not listed and one that is listed but unticked are both answered with false.
bool CB_ArchiviaTo::IsTabellaIncluded(int id) const
{
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    const CB_ArchiviaTo_parametri::Item *item = options ? options->GetTabella(id) : nullptr;
    return item && item->GetPrint();
}

bool CB_ArchiviaTo::IsTabellaIncluded(const ZDTabDati *table) const
{
    // This works because LoadListView stores the same data unit type as the item's id.
    return table && IsTabellaIncluded(int(table->GetTipoDataUnit()));
}

// Estimates the length of the progress, so it need not be exact. Listed items count whether ticked
// or not, and parts with steps of their own count once more: two ticked by-period parts add 2 to
// the number of items.
int CB_ArchiviaTo::TabelleCount() const
{
    int count = ArchiviaTo::TabelleCount();
    if (const CB_ArchiviaTo_parametri *options = GetParametriCB()) {
        count += options->GetTableCount();
        for (int id : {CBParam::ID_CONTI_PERIODI, CBParam::ID_CATEGORIE_PERIODI, CBParam::ID_SCHEDE_CONTI,
                       CBParam::ID_RIASSUNTOIVA_PERIODI}) {
            if (IsTabellaIncluded(id))
                ++count;
        }
    }
    return count;
}

// Turns the chosen view name into the view number of the table to be written. The id is given
// apart from the table because a by-period table is listed under the id of its part. The result is
// 0 when nothing was chosen or the table has no view of that name.
qint32 CB_ArchiviaTo::GetVistaTabella(int id, const ZDTabDati *table) const
{
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    const CB_ArchiviaTo_parametri::Item *item = options ? options->GetTabella(id) : nullptr;
    if (!item || !table || item->GetView().isEmpty())
        return 0;
    const TipoVisteList &views = table->GetVisteList();
    for (int i = 0; i < views.count(); ++i) {
        if (views.at(i).GetNomeVistaXML() == item->GetView())
            return views.at(i).nrVista;
    }
    return 0;
}

qint32 CB_ArchiviaTo::GetVistaTabella(const ZDTabDati *table) const
{
    return table ? GetVistaTabella(int(table->GetTipoDataUnit()), table) : 0;
}

bool CB_ArchiviaTo::FaiTutto(QIODevice *device)
{
    if (!m_cartella || !m_converter || !GetParametriCB())
        return false;
    // The transactions carry their computed extra columns while written;
    // afterwards their column definitions and field 1200 are as before, on
    // every path.
    ContBase *conta = GetContBase();
    ZDTabDati *mov = conta ? conta->GetTabMov() : nullptr;
    // Without the transactions in the archive the extra columns are not needed, so nothing has to
    // be changed or put back.
    if (!mov || !IsTabellaIncluded(mov))
        return FaiTutto_Scrivi(device);
    // The file information tells about the books as they are stored: taken
    // now, before the computed columns join the transactions, since those
    // would enter the digests of the transaction lock and make a sound lock
    // read as broken in the archive.
    if (IsTabellaIncluded(CBParam::ID_STATISTICA) && !m_tabStat)
        m_tabStat = m_cartella->FaiStatistica();
    // The values are computed before the columns are defined, and both before writing, since the
    // converter is to find the columns already filled.
    conta->CampiExtraMov_Riempi();
    ColonnaList &definitions = mov->VisteList().definizioneColonne;
    // This is a copy while definitions is a reference to the table's own list; it has to be taken
    // before the insertions below.
    const ColonnaList saved = definitions;
    const ColonnaList extra = conta->CampiExtraMov_CreaColonne();
    for (int i = 0; i < extra.count(); ++i) {
        // A field that already has a column keeps its own definition and is not listed twice.
        if (!definitions.NcdColExist(extra.at(i).nrCampoDati))
            definitions.ColonnaInsertAt(extra.at(i), definitions.count());
    }
    // The result is kept and not returned at once, so that a failed or cancelled writing also
    // passes through the clean-up below.
    const bool ok = FaiTutto_Scrivi(device);
    RigaList *rows = mov->GetRigaList();
    rows->CampoDatiVuotaTutti(1200);
    rows->FormulaVuotaTutti(1200);
    mov->VisteList().definizioneColonne = saved;
    return ok;
}

// Brackets the preparation between the converter's start and end. If the start fails there is
// nothing to withdraw; after it, a failed preparation or a failed end leads to Ritira. The end is
// not attempted when the preparation failed.
bool CB_ArchiviaTo::FaiTutto_Scrivi(QIODevice *device)
{
    if (!m_converter->ScriviInizio(device, m_cartella))
        return false;
    if (FaiTutto_PreparaTutto() && m_converter->ScriviFine())
        return true;
    m_converter->Ritira();
    return false;
}

namespace {
// One advance of the preparation's progress, named when text is given;
// false on a cancellation.
bool cbPasso(WaitToolAccess &progress, const QString &text)
{
    WaitTool *tool = progress.GetWaitTool();
    // Without a progress tool there is nobody to cancel, so the work goes on.
    if (!tool)
        return true;
    return text.isEmpty() ? tool->Step() : tool->Step(text);
}
} // namespace

// Runs a part between two progress steps. The order of the tests matters: a cancellation at the
// first step keeps the part from starting, and a failed part skips the closing step. The caller
// gets false in each case and cannot tell them apart.
bool CB_ArchiviaTo::FaiTutto_Parte(WaitToolAccess &progress, const QString &name, const std::function<bool()> &part)
{
    return cbPasso(progress, name) && part() && cbPasso(progress, QString());
}

// Sends the parts to the converter in an order that later parts depend on. The table loop must
// come after the VAT summary has been computed, and the VAT by period after the loop, because it
// computes into the same table and would replace the summary before it was written.
bool CB_ArchiviaTo::FaiTutto_PreparaTutto()
{
    const QString title = QCoreApplication::translate("CB_ArchiviaTo", "Data preparation");
    // The 8 leaves room for steps that belong to no table, such as the three around the reports
    // and the two around the VAT summary.
    WaitToolAccess progress(title, TabelleCount() + 8);
    // Each step may report a cancellation, which ends the preparation.
    auto step = [&progress](const QString &text) { return cbPasso(progress, text); };
    auto scrivi = [this](ZDTabDati *table) { return m_converter->ScriviTabella(table, GetVistaTabella(table)); };
    // A report that is not wanted also returns true, so the progress advances by the same steps
    // with or without it.
    if (!FaiTutto_Report(CBParam::ID_REPORT_1) || !step(QString()))
        return false;
    if (!FaiTutto_Report(CBParam::ID_REPORT_2) || !step(QString()) || !step(QString()))
        return false;
    // The VAT summary is computed into its table, which the table loop
    // then writes; a failed or cancelled summary fails the archive.
    ContBase *conta = GetContBase();
    ZDTabDati *vat = conta ? conta->GetTabRiassuntoIva() : nullptr;
    // A null VAT table counts as not included, so the summary below runs only when there is a
    // table to receive it.
    if (conta && conta->GetDatiBaseConta().ConIva && IsTabellaIncluded(vat)) {
        const QString name =
            TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB), m_cartella->LangCurrent()).header;
        if (!step(name))
            return false;
        RiassuntoIva summary(conta, GetParametriCB()->parametriIva, QString());
        if (!summary.PreparaRiassuntoIva_Calcola() || !step(QString()))
            return false;
    }
    for (ZelDataUnit *unit = m_cartella->GetNextZelDataUnit(nullptr); unit;
         unit = m_cartella->GetNextZelDataUnit(unit)) {
        // The document also holds units that are not tables; the cast gives null for them and they
        // are passed over.
        auto *table = qobject_cast<ZDTabDati *>(unit);
        if (!table)
            continue;
        if (IsTabellaIncluded(table) && !scrivi(table))
            return false;
        // The step is taken for tables left out as well, so the progress follows the document's
        // tables and not the ticks.
        if (!step(table->GetHeader()))
            return false;
    }
    // One computation gives both the accounts and the categories by period, so either tick is
    // enough to start it; FaiContiPeriodoXML then looks at each tick before writing.
    if (IsTabellaIncluded(CBParam::ID_CONTI_PERIODI) || IsTabellaIncluded(CBParam::ID_CATEGORIE_PERIODI)) {
        const QString name =
            TipoNomeCampoCrea(ContaText(ContaText::CONTIPERIODO_NOMETAB), m_cartella->LangCurrent()).nome;
        if (!FaiTutto_Parte(progress, name, [this] { return FaiContiPeriodoXML(); }))
            return false;
    }
    if (conta && conta->GetDatiBaseConta().ConIva && vat && IsTabellaIncluded(CBParam::ID_RIASSUNTOIVA_PERIODI)) {
        const QString name =
            TipoNomeCampoCrea(ContaText(ContaText::IVACODPERIODO_NOMETAB), m_cartella->LangCurrent()).nome;
        if (!FaiTutto_Parte(progress, name, [this] { return FaiRiassuntoIvaPeriodoXML(); }))
            return false;
    }
    if (conta && conta->GetTabSchedaConto() && IsTabellaIncluded(CBParam::ID_SCHEDE_CONTI)) {
        const QString name = TipoNomeCampoCrea(ContaText(ContaText::SCHEDECONTO_NOMETAB), m_cartella->LangCurrent()).nome;
        if (!FaiTutto_Parte(progress, name, [this] { return FaiSchedeConto(); }))
            return false;
    }
    if (IsTabellaIncluded(CBParam::ID_STATISTICA)) {
        // FaiTutto has already taken the file information when the transactions are archived, and
        // that earlier state must be kept; it is made here only when they are not.
        if (!m_tabStat)
            m_tabStat = m_cartella->FaiStatistica();
        if (!m_tabStat)
            return false;
        if (!FaiTutto_Parte(progress, m_tabStat->GetHeader(), [&] { return scrivi(m_tabStat); }))
            return false;
    }
    return true;
}

// Writes one of the two enhanced reports. True also stands for nothing to do, as with an unticked
// item or books without such a report; false is kept for a report that could not be composed or
// written, which ends the archive.
bool CB_ArchiviaTo::FaiTutto_Report(int id)
{
    ContBase *conta = GetContBase();
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    const CB_ArchiviaTo_parametri::Item *item = options ? options->GetTabella(id) : nullptr;
    const QString reportId = cbReportId(conta);
    if (!item || !item->GetPrint() || reportId.isEmpty())
        return true;
    const QString name = item->GetView();
    IPreferiti store = conta->PreferitiGetParam(reportId);
    QString title = name;
    // The default composition is known by an internal id that would make a poor title, so the
    // item's description replaces it; a named composition is titled with its own name.
    if (title.isEmpty() || title == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        title = item->GetDescr();
    if (title.isEmpty())
        title = QStringLiteral("Enhanced balance sheet");
    std::unique_ptr<IReportCreator> creator(conta->CreaReportCreator(reportId));
    if (!creator)
        return true;
    // A store without that composition leaves the defaults.
    creator->SetParametri(store, name);
    Report::DocumentNode doc(title);
    Report::CssStyleSheet sheet;
    const Report::CssPageSize page;
    if (!creator->CreaDocumento(&doc, &sheet, page.SizeF(), QMarginsF(0, 0, 0, 0)))
        return false;
    // The document and the sheet are local and end with this method, so the converter must be done
    // with both pointers when Add_Doc returns.
    return m_converter->Add_Doc(&doc, &sheet);
}

// Writes the cards in one of two ways: for a report output as one table holding all of them,
// otherwise card by card inside a group. For XML the column and view lists go out once ahead of
// the cards, which are then written without definitions. From the opening of the group on,
// failures leave the loops with break and not with return, so that the closing and restoring at
// the end is reached.
bool CB_ArchiviaTo::FaiSchedeConto()
{
    ContBase *conta = GetContBase();
    ZDTabDati *scheda = conta ? conta->GetTabSchedaConto() : nullptr;
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    if (!scheda || !options)
        return false;
    ConvertTo_Parametri &scrittura = m_converter->ParametriScrittura();
    const bool xml = options->tipo == ConvertTo_Parametri::Xml;
    if (xml) {
        QString lists;
        QTextStream out(&lists);
        out << "<AccountsCards>\n";
        const bool ok = m_converter->Add_ColonnaAndViewList(out, scheda);
        out.flush();
        if (!ok || !m_converter->ScriviTesto(lists))
            return false;
    }
    const QString titolo = ContaText(ContaText::ARCHIVIA_TITSCHEDENUM).translate(m_cartella->LangCurrent());
    const bool gruppo = !scrittura.uscitaReport;
    if (gruppo)
        m_converter->Open_Gruppo_Tabelle(titolo);

    // This is a copy, so the period and the list set below do not reach the settings stored in the
    // books.
    SchedaConto_Parametri param = conta->GetDatiBaseConta().SchedaContoTutte;
    param.periodo = options->periodo;
    // The accounts saved with the settings are dropped first; the list is then filled from the
    // accounts and the categories, in that order, so an earlier choice does not limit the archive.
    param.listaConti.VuotaLista();
    for (ZDTabDati *table : {conta->GetTabConti(), conta->GetTabCategorie()}) {
        if (table)
            param.listaConti.AddConti(table, ClasseListaConti::ParamAddConti());
    }
    // The converter's setting is shared with the parts written after this one, so its value is
    // remembered and put back below.
    const bool senzaDefinizioni = scrittura.senzaDefinizioni;
    scrittura.senzaDefinizioni = true;
    // The card table is filled anew for one account after another; its views are told once before
    // and once after the series, and the two calls must stay paired.
    scheda->NotifyViewBeginResetTable();
    bool ok = true;
    if (scrittura.uscitaReport) {
        ok = FaiSchedeConto_Tutte(param);
    } else {
        const ListaContCampo &lista = param.listaConti.GetLista();
        WaitToolAccess progress(titolo, lista.size());
        // Opens a series that FineSerie closes after the loop, also when the loop is left early.
        conta->SchedaConto_InizioSerie();
        for (int i = 0; i < lista.size(); ++i) {
            WaitTool *tool = progress.GetWaitTool();
            if (tool && !tool->Step()) {
                ok = false;
                break;
            }
            // The same parameters serve for the whole list; from one card to the next only the
            // current account changes.
            param.csContoAttuale = lista.at(i).CampoDatiGet(ClasseListaConti::NCD_ID);
            ZDTabDati *card = conta->SchedaContoCalcola(param);
            if (!card) {
                ok = false;
                break;
            }
            // A card the converter refuses ends the cards; what was written
            // before stays.
            if (!m_converter->ScriviTabella(card, 0))
                break;
        }
        conta->SchedaConto_FineSerie();
    }
    if (gruppo)
        m_converter->Close_Gruppo_Tabelle();
    scrittura.senzaDefinizioni = senzaDefinizioni;
    scheda->NotifyViewEndResetTable();
    // After a failure the tag is not needed, since the false result makes FaiTutto_Scrivi withdraw
    // the output.
    if (ok && xml)
        ok = m_converter->ScriviTesto(QStringLiteral("</AccountsCards>\n"));
    return ok;
}

// Builds the cards of the listed accounts as a single table and writes it in one go. It changes
// param, which belongs to the caller and is not used again there.
bool CB_ArchiviaTo::FaiSchedeConto_Tutte(SchedaConto_Parametri &param)
{
    ContBase *conta = GetContBase();
    if (!conta)
        return false;
    param.includiContiSenzaMovimenti = true;
    param.listaConti.Seleziona(0, true);
    // The printout reads of a row the columns of the view it prints and the
    // markers of the section headers; the cards keep nothing else of the
    // transactions they copy.
    if (ZDTabDati *scheda = conta->GetTabSchedaConto()) {
        // View 0 is read here because the table is written with view 0 below; if one number
        // changes, so must the other, or the cards would lack fields the printout reads. The list
        // is a copy, so taking columns out of it does not alter the view.
        ColonnaList columns = scheda->GetVisteList().ColonnaListGet(0);
        if (m_converter->ParametriScrittura().soloColonneVisibili)
            columns.TogliColonneNonStampabili();
        param.soloCampi = Report::ReportTabDati::CampiLetti(columns);
    }
    ZDTabDati *table = conta->SchedaContoVisualizza_CreaSchede(param);
    if (!table)
        return false;
    table->SetHeader(ContaText(ContaText::ARCHIVIA_TITSCHEDENUM).translate(m_cartella->LangCurrent()));
    return m_converter->ScriviTabella(table, 0);
}

// Computes the accounts and categories by period and writes the ticked ones. The early returns
// give true because they mean there is nothing to show: no such tables, 0 months per period, no
// periods allowed, or another type of books. Only a report that cannot be computed gives false.
bool CB_ArchiviaTo::FaiContiPeriodoXML()
{
    ContBase *conta = GetContBase();
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    if (!conta || !options || (!conta->GetTabConti() && !conta->GetTabCategorie()) || options->contiPeriodiNrMesi == 0
        || options->maxNrPeriodi <= 0)
        return true;
    if (!conta->IsDoppia() && !conta->IsCassaOSemplice())
        return true;
    // Books without a date of their own or of a transaction, and no period
    // chosen, have no periods to show.
    DatiSelezionaPeriodo whole = options->periodo;
    // whole serves just for this test; the report is given the period of the options, unchanged.
    if (!whole.SetPeriodoComplessivo(DatiSelezionaPeriodo::GetPeriodoConta(conta, false), false)
        || !whole.IsDatePeriodValid())
        return true;
    ProspettoParam param;
    param.opzioneConMovimento = true;
    CreaListaSerie_Parametri &sub = param.paramContiPeriodo;
    sub.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
    sub.colonnaTotalePeriodi = true;
    sub.contiPeriodiNrMesi = options->contiPeriodiNrMesi;
    sub.maxNrPeriodi = options->maxNrPeriodi;
    sub.periodiAnnoCompleto = options->periodiAnnoCompleto;
    sub.periodo = options->periodo;
    std::unique_ptr<AccountingReport> report(ICreaAccountingReport::Crea(conta, param));
    // A report that cannot be computed fails the archive: a file without
    // the part it was asked for would pass for complete.
    if (!report || !report->Esegui()) {
        // The message is left out when a cancellation is pending, because the user then knows why
        // the archive ended.
        if (ToolMgr::msgMgr && !(ToolMgr::waitTool && ToolMgr::waitTool->CancelPending()))
            ToolMgr::msgMgr->Aggiungi(
                QCoreApplication::translate("CB_ArchiviaTo", "The accounts by period could not be computed"),
                m_cartella);
        return false;
    }
    // A table the converter refuses leaves the part as written so far.
    if (ZDTabDati *conti = report->GetTabContiPeriodo(); conti && IsTabellaIncluded(CBParam::ID_CONTI_PERIODI))
        m_converter->ScriviTabella(conti, GetVistaTabella(CBParam::ID_CONTI_PERIODI, conti));
    // The view is looked up by the id of the part, since the choice was stored under it and not
    // under the table's own type.
    if (ZDTabDati *cat = report->GetTabCatPeriodo(); cat && IsTabellaIncluded(CBParam::ID_CATEGORIE_PERIODI))
        m_converter->ScriviTabella(cat, GetVistaTabella(CBParam::ID_CATEGORIE_PERIODI, cat));
    return true;
}

// For XML wraps the summaries by period in one element that starts with the column and view lists,
// so that the tables need not repeat them; other outputs get the tables alone. Books without
// periods still give the element, with its lists and no table.
bool CB_ArchiviaTo::FaiRiassuntoIvaPeriodoXML()
{
    ContBase *conta = GetContBase();
    ZDTabDati *vat = conta ? conta->GetTabRiassuntoIva() : nullptr;
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    if (!vat || !options)
        return true;
    if (options->tipo != ConvertTo_Parametri::Xml)
        return FaiRiassuntoIvaPeriodo();
    QString lists;
    QTextStream out(&lists);
    out << "<VatReportPeriods>\n";
    const bool ok = m_converter->Add_ColonnaAndViewList(out, vat);
    out.flush();
    if (!ok || !m_converter->ScriviTesto(lists) || !FaiRiassuntoIvaPeriodo())
        return false;
    return m_converter->ScriviTesto(QStringLiteral("</VatReportPeriods>\n"));
}

// Computes the VAT summary for one period after another in the document's single VAT table,
// writing it each time before the next computation replaces it. Afterwards the attributes of the
// table and the converter's setting are restored.
bool CB_ArchiviaTo::FaiRiassuntoIvaPeriodo()
{
    ContBase *conta = GetContBase();
    ZDTabDati *vat = conta ? conta->GetTabRiassuntoIva() : nullptr;
    const CB_ArchiviaTo_parametri *options = GetParametriCB();
    if (!vat || !options || options->ivaPeriodiNrMesi == 0)
        return true;
    const ContCampo attributes = vat->GetAttributes();
    // The options' period, or the books' own; widened to calendar years
    // when the whole accounting year is subdivided. Books without a date of
    // their own or of a transaction, and no period chosen, have no periods
    // to show, as for the accounts by period: the archive is written
    // without them (it failed with no word before).
    DatiSelezionaPeriodo whole = options->periodo;
    if (!whole.SetPeriodoComplessivo(DatiSelezionaPeriodo::GetPeriodoConta(conta, false),
                                     options->periodiAnnoCompleto)
        || !whole.IsDatePeriodValid())
        return true;
    const QString start = whole.csPeriodo_DataInizio;
    const QString end = whole.csPeriodo_DataFine;
    ConvertTo_Parametri &scrittura = m_converter->ParametriScrittura();
    const bool senzaDefinizioni = scrittura.senzaDefinizioni;
    scrittura.senzaDefinizioni = true;
    bool ok = true;
    // Periods are counted from 1. For a year from 1 January to 31 December in steps of 3 months,
    // the fourth period ends on the last day and the loop stops at i = 4. maxNrPeriodi is the
    // other bound: 36 quarters cover nine years at most.
    for (int i = 1; ok && i <= options->maxNrPeriodi; ++i) {
        // A fresh copy in each round keeps the dates of the previous period from carrying over.
        RiassuntoIva_Parametri parametri = options->parametriIva;
        parametri.periodo.SetDateDaPeriodoNumero(start, options->ivaPeriodiNrMesi, i);
        parametri.periodo.periodoSpecificato = true;
        // An empty period means the dates ran past the last one a date can
        // have; nothing more can follow.
        if (!parametri.periodo.IsDatePeriodValid())
            break;
        RiassuntoIva summary(conta, parametri, QString());
        ok = summary.PreparaRiassuntoIva_Calcola() && m_converter->ScriviTabella(vat, 0);
        // Tested after the writing, so the period that reaches the end is still included. The
        // dates are compared as text, which follows their order only while the text puts the year
        // first, then month and day.
        if (parametri.periodo.csPeriodo_DataFine.toString() >= end)
            break;
    }
    // Put back on every path, a failed run included: the document keeps
    // no trace of the periods but the last summary in the table.
    scrittura.senzaDefinizioni = senzaDefinizioni;
    vat->SetAttributes(attributes);
    return ok;
}
