// The page of a statement's zoom (shown as its font size in per cent, 20 to
// 400) and page orientation ("auto", "landscape", "portrait"). It edits
// the two fields of the statement's style record (DatiStileReport: nZoom,
// csOrientamento), so that any statement dialog holding a style record can
// carry it; both are written on LeggiDatiDialog.
#pragma once
#include "ui/dialogs/tabwidgetbase.h"

class DatiStileReport;
class QComboBox;
class QLabel;
class QSpinBox;
class ZelPairModel;

class TabLayout : public TabWidgetBase
{
    Q_OBJECT
public:
    enum { ZOOM_MIN = 20, ZOOM_MAX = 400 };
    explicit TabLayout(DatiStileReport &stile, QWidget *parent = nullptr);

    QLabel *label_7 = nullptr;
    QSpinBox *zoomSpinBox = nullptr;
    QLabel *orientamentoLabel_2 = nullptr;
    QComboBox *orientamentoComboBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    void CreaListaOrientamentoPagina();

    DatiStileReport &m_stile;
    ZelPairModel *m_model = nullptr;
};
