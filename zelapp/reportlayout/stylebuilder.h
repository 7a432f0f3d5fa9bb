// StyleBuilder: the base style of every accounting report: fonts, page
// header and footer, title block, section spacing, table cells, amount and
// percentage columns, the user's inline style and options, and the page
// margins. Its parameters: 100 font family, 50 header alignment, 500
// options (only "-nobackground" is recognised), 700 inline style text.
#pragma once

#include "zelapp/reportlayout/istylebuilder.h"

class StyleBuilder : public IStyleBuilder
{
public:
    enum ParamId { PARAM_ALIGNMENT = 50, PARAM_FONT = 100, PARAM_OPTIONS = 500, PARAM_INLINE_STYLE = 700 };

    StyleBuilder();

    void ApplyMargins(Report::CssStyleSheet &sheet, MarginiStampa margins) override;
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;

protected:
    // Adds a parameter whose value is its default.
    void AddParam(int id, int label, ParamStyle::ParamType type, const QString &defaultValue);
};
