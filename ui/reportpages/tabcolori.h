// The page that gives one statement column its own text and background
// colours. It edits the column definition (ColonnaReport) in place: every
// change reaches the record the moment it is made, and the owner of the
// record decides whether it survives. A colour is stored as "#" and six
// lower-case hexadecimal digits, or empty for the statement's own colour.
#pragma once
#include "ui/dialogs/tabwidgetbase.h"

class ColonnaReport;
class QLabel;
class QPushButton;

class TabColori : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabColori(ColonnaReport &colonna, QWidget *parent = nullptr);

    QLabel *textColorLabel = nullptr;
    QLabel *textColorLabel2 = nullptr;
    QPushButton *textColorPushButton = nullptr;
    QPushButton *textColorResetPushButton = nullptr;
    QLabel *backgroundColorLabel = nullptr;
    QLabel *backgroundColorLabel2 = nullptr;
    QPushButton *backgroundColorPushButton = nullptr;
    QPushButton *backgroundColorResetPushButton = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButton_CambiaColoreTesto();
    void CmButton_CambiaColoreSfondo();
    void CmButton_ResetColoreTesto();
    void CmButton_ResetColoreSfondo();

private:
    void cambia(QString &colore, QLabel *swatch);
    static void dipingi(QLabel *swatch, const QColor &color);

    ColonnaReport &m_colonna;
};
