/*
 * Gives a data unit its identity, names, flags and attributes, and passes on to the owning
 * document the changes that affect it. A new type number or display position, or a modification of
 * saved content, goes to the document through its back pointer, which may be null. Changes of name
 * or header go out through the NameChanged signal instead. The message system reads the unit's
 * document, header and column names here, and the last shown position comes from the document's
 * key table.
 */
#include "base/document/zeldataunit.h"

#include "base/common/toolmgr.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cstringconversione.h"

IMsgCartella *ZelDataUnit::MsgCartella() const
{
    return m_cartella;
}

bool ZelDataUnit::MsgIsAperta() const
{
    // Without a manager, before ToolMgr::Start or after ToolMgr::Stop, the unit counts as open.
    const ZelCartMgr *manager = ToolMgr::GetCartMgr();
    return !manager || manager->isDataUnitValid(this);
}

QString ZelDataUnit::MsgIntestazione() const
{
    return GetHeader();
}

QString ZelDataUnit::MsgNomeColonna(qint32 ncd) const
{
    // The cast gives null for a unit that is not a data table, hence the empty name.
    const ZDTabDati *table = qobject_cast<const ZDTabDati *>(this);
    return table ? table->NcdGetNomeCampo(ncd) : QString();
}

ZelDataUnit::ZelDataUnit(ZelCartella *document, quint32 unitType)
    : IMsgDataUnit(nullptr)
    , m_cartella(document)
    , m_tipo(unitType)
{
}

ZelDataUnit::ZelDataUnit(const ZelDataUnit &other)
    : IMsgDataUnit(nullptr)
    , m_cartella(other.m_cartella)
    , m_tipo(other.m_tipo)
    , m_name(other.m_name)
    , m_nameXml(other.m_nameXml)
    , m_saveData(other.m_saveData)
    , m_saveStructure(other.m_saveStructure)
    , m_modified(other.m_modified)
    , m_visible(other.m_visible)
    , m_colonneSeguono(other.m_colonneSeguono)
    , m_copiaDi(other.m_copiaDi)
    , m_esempiDi(other.m_esempiDi)
    , m_ordine(other.m_ordine)
    , m_attributi(other.m_attributi)
{
}

ZelDataUnit::~ZelDataUnit() = default;

bool ZelDataUnit::CopyAllFrom(const ZelDataUnit *unit)
{
    // Takes over only the attributes; names, flags and links stay, and a null unit changes nothing
    // yet still returns true.
    if (unit)
        m_attributi = unit->m_attributi;
    return true;
}

// The document keeps its units in display sequence and by type: it is told
// when either changes.
void ZelDataUnit::SetTipoDataUnit(quint32 type)
{
    if (type == m_tipo)
        return;
    // Stored before the document is told, so that it sees the new number if it reads the unit
    // back.
    m_tipo = type;
    if (m_cartella)
        m_cartella->UnitTypeChanged();
}

void ZelDataUnit::SetOrdine(qint32 order)
{
    if (order == m_ordine)
        return;
    m_ordine = order;
    if (m_cartella)
        m_cartella->UnitOrderChanged();
}

void ZelDataUnit::SetModified(bool modified)
{
    // A refused change marks nothing (ZelCartella::CambioPermesso).
    if (modified && m_cartella && !m_cartella->CambioPermessoMuto())
        return;
    // Only a unit that is saved, or one of type TIPO_ESEMPI, marks the document too. Clearing the
    // flag never reaches the document, which keeps its own state.
    if (modified && m_cartella && (m_saveData || m_saveStructure || m_tipo == TIPO_ESEMPI))
        m_cartella->SetModified(true);
    m_modified = modified;
}

ZelAction *ZelDataUnit::GetZelAction() const
{
    return m_cartella ? m_cartella->GetZelAction() : nullptr;
}

void ZelDataUnit::SetHeader(const QString &text)
{
    m_header = text;
    emit NameChanged();
}

void ZelDataUnit::SetName(const QString &text)
{
    m_name = text;
    // The XML name is derived from the first name only: later renames leave it as it is, so it
    // stays stable once set.
    if (m_nameXml.isEmpty())
        SetNameXML(text);
    emit NameChanged();
}

void ZelDataUnit::SetName(const TipoNomeCampoCrea &names)
{
    m_name = names.nome;
    m_nameXml = names.nomeXml;
    m_header = names.header;
    m_descrizione = names.descrizione;
    emit NameChanged();
}

void ZelDataUnit::SetNomiLetti(const QString &name, const QString &nameXml)
{
    // Stored without the conversion that SetNameXML applies.
    m_name = name;
    m_nameXml = nameXml;
    emit NameChanged();
}

void ZelDataUnit::SetNameXML(const QString &text)
{
    m_nameXml = CStringConversione::ConvertiPerNomeCampo(text, false);
}

QString ZelDataUnit::GetAttribute(qint32 n) const
{
    QString text;
    m_attributi.CampoDatiGet(n, text);
    return text;
}

QString ZelDataUnit::GetDataID_CsKey1() const
{
    return QStringLiteral("TABELLA_") + QString::number(m_tipo);
}

Param_ShowDataUnit ZelDataUnit::GetParam_ShowDataUnit() const
{
    Param_ShowDataUnit p;
    p.tipoDataUnit = m_tipo;
    // Without a document or key table the view, row and column stay at -1, meaning no stored
    // position.
    if (!m_cartella || !m_cartella->HasSysKeyTable())
        return p;
    // A unit of type 1000 reads its three values from section TABELLA_1000.
    const QString section = GetDataID_CsKey1();
    const QString key = QStringLiteral("PARAMSHOWDATAUNIT");
    qint64 value = 0;
    m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("vista"));
    p.vista = value;
    m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("riga"));
    p.riga = value;
    m_cartella->SysKey_GetValue(value, section, key, QStringLiteral("col"));
    p.colonna = value;
    return p;
}
