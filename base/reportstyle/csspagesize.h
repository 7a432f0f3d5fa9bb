// CssPageSize: the paper of the "@page" rule's "size": a named paper
// ("A5", "A4", "A3", "B5", "B4", "letter", "legal", "ledger"), two lengths
// for a custom sheet, "auto" (A4), and "portrait" or "landscape". Named
// papers are kept short side first; Width and Height are the sides as
// oriented. A single length leaves no height and is not a valid size.
#pragma once

#include "base/reportstyle/cssbasevalue.h"

#include <QSizeF>

namespace Report {

class CssPageSize : public CssBaseValue
{
public:
    enum PageSize { AUTO = 0, CUSTOM = 1, A5 = 2, A4 = 3, A3 = 4, B5 = 5, B4 = 6, LETTER = 7, LEGAL = 8, LEDGER = 9 };

    static const QString STR_LANSCAPE; // "landscape"
    static const QString STR_PORTRAIT; // "portrait"
    static const QString STR_A5;
    static const QString STR_A4;
    static const QString STR_A3;
    static const QString STR_B5;
    static const QString STR_B4;
    static const QString STR_LETTER;
    static const QString STR_LEGAL;
    static const QString STR_LEDGER;

    CssPageSize() { CssPageSize::Reset(); }
    explicit CssPageSize(const QString *text) { CssPageSize::Parse(text); }
    CssPageSize(PageSize kind, Qt::Orientation orientation);

    CssPageSize &Parse(const QString *text) override;
    // Valid, auto with A4 paper, no orientation.
    void Reset() override;

    virtual void SetOrientation(Qt::Orientation orientation);
    // A named kind and its paper; custom or an unknown number gives auto A4.
    virtual void SetSize(int kind);
    virtual void SetSize(float width, float height);

    PageSize Size() const { return kind; }
    bool Auto() const { return kind == AUTO; }
    bool Portrait() const { return portrait; }
    bool Landscape() const { return landscape; }
    QSizeF PaperSizeF() const { return QSizeF(paperWidth, paperHeight); }
    float Width() const;
    float Height() const;
    QSizeF SizeF() const { return QSizeF(Width(), Height()); }
    float WidthMM() const { return Width() * 0.35277778f; }
    float HeightMM() const { return Height() * 0.35277778f; }

private:
    PageSize kind = AUTO;
    float paperWidth = 0;
    float paperHeight = 0;
    bool landscape = false;
    bool portrait = false;
};

} // namespace Report
