// The bases of the parameter records with which every dialog, report and
// command keeps its settings.
//
// ParametriDlgCC carries the page of the dialog shown last, converts to and
// from a field record and stores itself in a document's system keys;
// ParametriDlgXML adds a description and two flags, the defaults and the XML
// form ("ParametriDlgCC_default" inside the element of a derived record);
// ParametriVisteXML carries the difference between a table's views and a
// reference, so that a stored parameter set can carry view layouts.
//
// Readers keep the current value of every field whose element or field is
// missing: a caller that wants defaults calls InitValues first.
#pragma once

#include <QDomNode>
#include <QMap>
#include <QString>

class ContCampo;
class RigaList;
class TipoVisteList;
class ZDTabDati;
class ZelCartella;

class ParametriDlgCC
{
public:
    ParametriDlgCC() = default;
    virtual ~ParametriDlgCC() = default;

    // The named options of a command; the base reads none.
    virtual void ConvertFrom_Map(const QMap<QString, QString> &options);
    // lastPage is field base + 1.
    virtual void ConvertFrom_ContCampo(const ContCampo &record, int base);
    virtual void ConvertTo_ContCampo(ContCampo &record, int base) const;

    bool SysKey_SetValue(RigaList *rows, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_SetValue(ZelCartella *document, const QString &section, const QString &key) const;
    bool SysKey_GetValue(const RigaList *rows, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_GetValue(const ZelCartella *document, const QString &section, const QString &key);

    qint32 lastPage = 0;
};

class ParametriDlgXML : public ParametriDlgCC
{
public:
    static const char *const XML_NAME; // "ParametriDlgCC_default"

    ParametriDlgXML();

    virtual void InitValues();
    // Reads the "ParametriDlgCC_default" child of node, or node itself.
    virtual void FromXml(const QDomNode &node);
    // A "ParametriDlgCC_default" element in a document of its own.
    virtual QDomNode ToXml() const;

    // A record kept inside another's element under a holder element: read
    // from node's child of that name when there is one; written as a holder
    // of that name (always) with a copy of the record's element.
    static void FromXmlChild(const QDomNode &node, const QString &name, ParametriDlgXML &record);
    static void ToXmlChild(QDomNode parent, const QString &name, const ParametriDlgXML &record);

    QString csDescrizioneParametri;
    bool apriDialogoImpostazioni = true;
    bool soloLettura = false;
};

class ParametriVisteXML : public ParametriDlgXML
{
public:
    // The node becomes the record's content (shared, not copied).
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    // Applies the content to the table's views through their XML reader.
    void GetParamVistaList(ZDTabDati *table) const;
    // Removes the content's first "tipoVisteList" child.
    void ClearParamVista();
    // Replaces the content's "tipoVisteList" by the difference of views from
    // reference; a record without content stores nothing.
    void SetParamDiffVistaList(const TipoVisteList *views, const TipoVisteList *reference);

private:
    QDomNode m_contenuto;
};
