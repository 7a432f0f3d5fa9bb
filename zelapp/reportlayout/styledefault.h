// The six predefined looks of the accounting statements, each the base
// rules of StyleBuilder followed by rules of its own, with colours and
// border styles the user may change. The statements register them under
// the ids 0 StyleDefault, 1 StyleColor1, 2 StyleColor2, 3 StyleClassic1,
// 4 StyleColor3, 5 StyleColor4.
#pragma once

#include "zelapp/reportlayout/stylebuilder.h"

// "Shangai (Black & White)".
class StyleDefault : public StyleBuilder
{
public:
    StyleDefault() = default;
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;
};

// "London (Double underlined totals)".
class StyleClassic1 : public StyleBuilder
{
public:
    StyleClassic1();
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;
};

// "New York (Highlighted headers)".
class StyleColor1 : public StyleBuilder
{
public:
    StyleColor1();
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;
};

// "Corvessa (Highlighted groups)".
class StyleColor2 : public StyleBuilder
{
public:
    StyleColor2();
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;
};

// "Paris (Box & Grid)".
class StyleColor3 : public StyleBuilder
{
public:
    StyleColor3();
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;
};

// "Berlin (Coloured columns)".
class StyleColor4 : public StyleBuilder
{
public:
    StyleColor4();
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override;
};
