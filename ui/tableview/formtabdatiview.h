// The form of the table tab (the designer class Ui_TabDatiView, written by
// hand in uic's shape): the views selector and the
// composition buttons above the grid.
#pragma once

#include "ui/widgets/zeltableview.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Builds the widget tree of the table tab: a header strip above the grid, with room for the view
// labels on the left and three buttons on the right. The pointers stay null until setupUi() runs.
// That method creates the widgets, then calls retranslateUi() for the texts, and last lets Qt
// connect slots by object name. The widgets get a Qt parent, which frees them, so the class has no
// destructor.
class Ui_TabDatiView
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *topFrame = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QHBoxLayout *hlyListaViste = nullptr;
    QLabel *lblVista1 = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QHBoxLayout *hlyFavoriti = nullptr;
    QPushButton *selectFavoriteButton = nullptr;
    QPushButton *editFavoriteButton = nullptr;
    QPushButton *refreshReportButton = nullptr;
    ZelTableView *tbvVista = nullptr;

    // Call it once on a frame that has no layout yet: a second call would create a second set of
    // widgets and overwrite the pointers to the first.
    void setupUi(QFrame *TabDatiView)
    {
        if (TabDatiView->objectName().isEmpty())
            TabDatiView->setObjectName(QStringLiteral("TabDatiView"));
        TabDatiView->resize(590, 211);
        TabDatiView->setFrameShape(QFrame::StyledPanel);
        TabDatiView->setFrameShadow(QFrame::Raised);
        verticalLayout = new QVBoxLayout(TabDatiView);
        verticalLayout->setSpacing(4);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 3, 0, 0);
        topFrame = new QFrame(TabDatiView);
        topFrame->setObjectName(QStringLiteral("topFrame"));
        topFrame->setFrameShape(QFrame::NoFrame);
        topFrame->setFrameShadow(QFrame::Raised);
        topFrame->setLineWidth(0);
        horizontalLayout = new QHBoxLayout(topFrame);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; addLayout() below makes it a child of horizontalLayout, which
        // then owns it.
        hlyListaViste = new QHBoxLayout();
        hlyListaViste->setObjectName(QStringLiteral("hlyListaViste"));
        lblVista1 = new QLabel(topFrame);
        lblVista1->setObjectName(QStringLiteral("lblVista1"));
        lblVista1->setCursor(QCursor(Qt::PointingHandCursor));
        lblVista1->setMargin(2);
        lblVista1->setTextInteractionFlags(Qt::NoTextInteraction);
        hlyListaViste->addWidget(lblVista1);
        horizontalLayout->addLayout(hlyListaViste);
        // The expanding spacer takes up the spare width, so the labels stay at the left edge and
        // the buttons at the right.
        horizontalSpacer = new QSpacerItem(284, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        hlyFavoriti = new QHBoxLayout();
        hlyFavoriti->setObjectName(QStringLiteral("hlyFavoriti"));
        selectFavoriteButton = new QPushButton(topFrame);
        selectFavoriteButton->setObjectName(QStringLiteral("selectFavoriteButton"));
        selectFavoriteButton->setFlat(true);
        hlyFavoriti->addWidget(selectFavoriteButton);
        editFavoriteButton = new QPushButton(topFrame);
        editFavoriteButton->setObjectName(QStringLiteral("editFavoriteButton"));
        editFavoriteButton->setFlat(true);
        hlyFavoriti->addWidget(editFavoriteButton);
        refreshReportButton = new QPushButton(topFrame);
        refreshReportButton->setObjectName(QStringLiteral("refreshReportButton"));
        refreshReportButton->setFlat(true);
        hlyFavoriti->addWidget(refreshReportButton);
        horizontalLayout->addLayout(hlyFavoriti);
        verticalLayout->addWidget(topFrame);
        tbvVista = new ZelTableView(TabDatiView);
        tbvVista->setObjectName(QStringLiteral("tbvVista"));
        // A starting value: SetZelTableModel() replaces it with the grid's own default row height.
        tbvVista->verticalHeader()->setDefaultSectionSize(35);
        verticalLayout->addWidget(tbvVista);

        // Has to follow the creation of the buttons, which retranslateUi() uses without a null
        // test.
        retranslateUi(TabDatiView);
        // Qt finds the children by object name, so the names must be set before this call.
        QMetaObject::connectSlotsByName(TabDatiView);
    }

    void retranslateUi(QFrame *TabDatiView)
    {
        TabDatiView->setWindowTitle(QCoreApplication::translate("TabDatiView", "Frame"));
        // The tab's constructor deletes this label and sets the pointer to null, so a later call
        // finds none.
        if (lblVista1)
            lblVista1->setText(QStringLiteral("lblVista1"));
        selectFavoriteButton->setToolTip(QCoreApplication::translate("TabDatiView", "Select composition"));
        // Running this method again puts the button texts back, including the two that the tab's
        // constructor blanks to leave just an icon.
        selectFavoriteButton->setText(QStringLiteral("Select favorite"));
        editFavoriteButton->setToolTip(QCoreApplication::translate("TabDatiView", "Edit composition"));
        editFavoriteButton->setText(QStringLiteral("Edit favorite"));
        refreshReportButton->setToolTip(QCoreApplication::translate("TabDatiView", "Refresh table"));
        refreshReportButton->setText(QStringLiteral("Refresh table"));
    }
};
