/*
 * Lets the user choose or reset the text and background colour of one report column, with a swatch
 * for each. The buttons write straight into the column passed in, so there is nothing left to
 * collect when the dialog is accepted. An empty colour string stands for the default colour. A
 * caller that wants Cancel to discard the changes must therefore pass a copy.
 */
#include "ui/reportpages/tabcolori.h"

#include "zelapp/periodseries/colonnareport.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TabColori::TabColori(ColonnaReport &colonna, QWidget *parent)
    : TabWidgetBase(parent)
    , m_colonna(colonna)
{
    setWindowTitle(tr("Colors"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // Builds one colour block on two grid rows: the title across all five columns, then the swatch
    // over columns 0 to 2 and the buttons in 3 and 4. The pointers are taken by reference so that
    // the class members get set. Calls with row 0 and row 2 fill rows 0 to 3 without overlap.
    auto blocco = [this, grid](int row, const QString &title, const QString &name, QLabel *&label, QLabel *&swatch,
                               QPushButton *&change, QPushButton *&reset) {
        label = new QLabel(title, this);
        label->setObjectName(name + QStringLiteral("Label"));
        swatch = new QLabel(tr("Color"), this);
        swatch->setObjectName(name + QStringLiteral("Label2"));
        swatch->setFrameShape(QFrame::StyledPanel);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setMinimumHeight(22);
        change = new QPushButton(tr("&Change..."), this);
        change->setObjectName(name + QStringLiteral("PushButton"));
        reset = new QPushButton(tr("Default Color"), this);
        reset->setObjectName(name + QStringLiteral("ResetPushButton"));
        grid->addWidget(label, row, 0, 1, 5);
        grid->addWidget(swatch, row + 1, 0, 1, 3);
        grid->addWidget(change, row + 1, 3);
        grid->addWidget(reset, row + 1, 4);
    };
    blocco(0, tr("Text color:"), QStringLiteral("textColor"), textColorLabel, textColorLabel2, textColorPushButton,
           textColorResetPushButton);
    blocco(2, tr("Background color:"), QStringLiteral("backgroundColor"), backgroundColorLabel,
           backgroundColorLabel2, backgroundColorPushButton, backgroundColorResetPushButton);
    layout->addLayout(grid);
    layout->addStretch();
    setTabOrder(textColorPushButton, textColorResetPushButton);
    setTabOrder(textColorResetPushButton, backgroundColorPushButton);
    setTabOrder(backgroundColorPushButton, backgroundColorResetPushButton);

    connect(textColorPushButton, &QPushButton::clicked, this, &TabColori::CmButton_CambiaColoreTesto);
    connect(backgroundColorPushButton, &QPushButton::clicked, this, &TabColori::CmButton_CambiaColoreSfondo);
    connect(textColorResetPushButton, &QPushButton::clicked, this, &TabColori::CmButton_ResetColoreTesto);
    connect(backgroundColorResetPushButton, &QPushButton::clicked, this, &TabColori::CmButton_ResetColoreSfondo);
    // Must come after both blocks are built, as it uses their swatches.
    AggiornaDatiDialog();
}

void TabColori::dipingi(QLabel *swatch, const QColor &color)
{
    // Changes only the Window role of the label's own palette. The colour shows because
    // AggiornaDatiDialog has turned on background filling.
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, color);
    swatch->setPalette(p);
}

void TabColori::AggiornaDatiDialog()
{
    const std::pair<const QString *, QLabel *> pairs[] = {{&m_colonna.coloreTesto, textColorLabel2},
                                                          {&m_colonna.coloreSfondo, backgroundColorLabel2}};
    for (const auto &p : pairs) {
        p.second->setAutoFillBackground(true);
        // Removes the caption, leaving the swatch as a plain patch of colour.
        p.second->clear();
        if (!p.first->isEmpty())
            dipingi(p.second, QColor(*p.first));
    }
}

bool TabColori::LeggiDatiDialog()
{
    return true;
}

// Works on whichever colour string and swatch the slot passes, so text and background share one
// path. Picking pure red stores "#ff0000" and repaints the swatch.
void TabColori::cambia(QString &colore, QLabel *swatch)
{
    const QColor start = colore.isEmpty() ? QColor() : QColor(colore);
    const QColor chosen = QColorDialog::getColor(start, this, QString(), QColorDialog::DontUseNativeDialog);
    // Cancelling the colour dialog returns an invalid colour; the column and swatch then stay as
    // they were.
    if (!chosen.isValid())
        return;
    // QColor::name() gives "#rrggbb" in lower case, the stored form.
    colore = chosen.name();
    dipingi(swatch, chosen);
}

void TabColori::CmButton_CambiaColoreTesto()
{
    cambia(m_colonna.coloreTesto, textColorLabel2);
}

void TabColori::CmButton_CambiaColoreSfondo()
{
    cambia(m_colonna.coloreSfondo, backgroundColorLabel2);
}

void TabColori::CmButton_ResetColoreTesto()
{
    m_colonna.coloreTesto.clear();
    // A transparent fill lets the parent's background show through, so the swatch displays no
    // colour of its own.
    dipingi(textColorLabel2, Qt::transparent);
}

void TabColori::CmButton_ResetColoreSfondo()
{
    m_colonna.coloreSfondo.clear();
    dipingi(backgroundColorLabel2, Qt::transparent);
}
