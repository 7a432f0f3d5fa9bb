#include "base/document/zeldataunit.h"

#include "base/common/toolmgr.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cstringconversione.h"

namespace {

// How messages name the documents and tables they point to.
class LuoghiDocumenti : public IMsgLuoghi
{
public:
    QObject *Oggetto(ZelCartella *document) const override { return document; }
    QObject *Oggetto(ZelDataUnit *unit) const override { return unit; }
    ZelCartella *CartellaDi(ZelDataUnit *unit) const override { return unit->GetZelCartella(); }
    bool IsCartellaAperta(const ZelCartella *document) const override
    {
        const ZelCartMgr *manager = ToolMgr::GetCartMgr();
        return !manager || manager->isCartellaValid(document);
    }
    bool IsDataUnitAperta(const ZelDataUnit *unit) const override
    {
        const ZelCartMgr *manager = ToolMgr::GetCartMgr();
        return !manager || manager->isDataUnitValid(unit);
    }
    QString NomeCartella(ZelCartella *document) const override { return document->GetNomePerSalvataggio(false); }
    QString Intestazione(ZelDataUnit *unit) const override { return unit->GetHeader(); }
    QString NomeColonna(ZelDataUnit *unit, qint32 ncd) const override
    {
        const ZDTabDati *table = qobject_cast<const ZDTabDati *>(unit);
        return table ? table->NcdGetNomeCampo(ncd) : QString();
    }
};

} // namespace

void ZelDataUnit::InstallaLuoghiMessaggi()
{
    static const LuoghiDocumenti luoghi;
    if (IMsgLuoghi::Get() != &luoghi)
        IMsgLuoghi::Installa(&luoghi);
}

ZelDataUnit::ZelDataUnit(ZelCartella *document, quint32 unitType)
    : QObject(nullptr)
    , m_cartella(document)
    , m_tipo(unitType)
{
    InstallaLuoghiMessaggi();
}

ZelDataUnit::ZelDataUnit(const ZelDataUnit &other)
    : QObject(nullptr)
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
    InstallaLuoghiMessaggi();
}

ZelDataUnit::~ZelDataUnit() = default;

bool ZelDataUnit::CopyAllFrom(const ZelDataUnit *unit)
{
    if (unit)
        m_attributi = unit->m_attributi;
    return true;
}

void ZelDataUnit::SetModified(bool modified)
{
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
    if (!m_cartella || !m_cartella->HasSysKeyTable())
        return p;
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
