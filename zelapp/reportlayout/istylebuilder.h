// A style builder fills the style sheet of an accounting report: base
// rules, page margins and a few switchable rules (hide the page header, a
// column, the section titles; landscape page; zoom). It carries user
// parameters (ParamStyle, by int id) that the report style tab edits and
// that are stored with the report options as XML; applying a builder never
// changes it.
#pragma once

#include <QDomElement>
#include <QMap>
#include <QString>

class MarginiStampa;

namespace Report {
class CssStyleSheet;
}

// One user parameter of a style.
class ParamStyle
{
public:
    // The kind of value; the numbers are stored in XML.
    enum ParamType { TYPE_NONE = 0, TYPE_BORDERSTYLE = 2, TYPE_TEXT = 4, TYPE_COLOR = 5, TYPE_FONTFAMILY = 6,
                     TYPE_ALIGNMENT = 7 };

    ParamStyle() = default;
    ParamStyle(const QString &name, const QString &value, ParamType type, const QString &defaultValue);

    // A "paramStyle" element made in the document.
    QDomElement ToXml(QDomDocument &doc) const;
    // Reads the child "paramStyle" of the node, or the node itself; a
    // missing element leaves its field.
    void FromXml(const QDomNode &node);

    QString name;
    QString value;
    QString defaultValue;
    int type = TYPE_NONE;
};

class IStyleBuilder
{
public:
    static const char *const ALIGNMENT_LEFT;             // "left"
    static const char *const ALIGNMENT_CENTER;           // "center"
    static const char *const ALIGNMENT_RIGHT;            // "right"
    static const char *const FONTFAMILY_ARIAL;           // "arial, helvetica, sans-serif"
    static const char *const FONTFAMILY_TIMES;           // "times, serif"
    static const char *const BORDERSTYLE_SOLID_1PX;      // "1px solid"
    static const char *const BORDERSTYLE_SOLID_2PX;      // "2px solid"
    static const char *const BORDERSTYLE_DASHED;         // "dashed"
    static const char *const BORDERSTYLE_DOTTED;         // "dotted"
    static const char *const BORDERSTYLE_DOUBLE;         // "double"
    static const char *const BORDERSTYLE_DOUBLE_STRONG;  // "double-strong"
    static const char *const BORDERSTYLE_NONE;           // "none"
    static const char *const NEGATIVENUMBER_FORMAT1;     // "-100.00"
    static const char *const NEGATIVENUMBER_FORMAT2;     // "(100.00)"
    static const char *const NEGATIVENUMBER_FORMAT3;     // "100.00-"

    IStyleBuilder() = default;
    IStyleBuilder(const IStyleBuilder &) = delete;
    IStyleBuilder &operator=(const IStyleBuilder &) = delete;
    // Deletes every parameter.
    virtual ~IStyleBuilder();

    virtual void ApplyMargins(Report::CssStyleSheet &sheet, MarginiStampa margins) = 0;
    virtual void ApplyStyle(Report::CssStyleSheet &sheet) = 0;
    virtual QString GetName() = 0;
    // The parameters stay owned by the builder.
    virtual QMap<int, ParamStyle *> GetParamList() const { return m_params; }
    // Empty for an id without parameter.
    virtual QString GetParamValue(int id) const;
    virtual void HideEmptyRows(Report::CssStyleSheet &sheet);
    virtual void HideHeader(Report::CssStyleSheet &sheet);
    virtual void HideFooter(Report::CssStyleSheet &sheet);
    // Nothing for an empty class name.
    virtual void HideColumn(Report::CssStyleSheet &sheet, const QString &columnClass);
    virtual void HideSectionTitle(Report::CssStyleSheet &sheet);
    virtual void SetPageLandscape(Report::CssStyleSheet &sheet);
    virtual void SetPagePortrait(Report::CssStyleSheet &sheet);
    // False (nothing changed) for an id without parameter.
    virtual bool SetParamValue(int id, const QString &value);
    // 1 to 999 per cent scale the fonts; other values change nothing.
    virtual void SetZoom(Report::CssStyleSheet &sheet, int zoom);
    // Parameters read replace those of the same id, also adding new ids.
    virtual void FromXml(const QDomNode &node);
    virtual QDomElement ToXml() const;

protected:
    // Takes the parameter; one already under the id is deleted.
    void SetParam(int id, ParamStyle *param);

private:
    QMap<int, ParamStyle *> m_params;
};
