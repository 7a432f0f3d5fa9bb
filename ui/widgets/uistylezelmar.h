// The process-wide style manager. A widget is styled by name: it gets the
// style sheet of that name from the program's resources with the colour
// variables ("@Name") replaced by colours of the application palette, and
// gets it again whenever the palette changes (a change of the system's
// appearance). Actions can carry an icon drawn from a short text, redrawn
// in the new text colour on the same occasions.
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>

class QAction;
class QWidget;

class uiStyleZelmar : public QObject
{
    Q_OBJECT
public:
    // The single object; the first call creates it.
    static uiStyleZelmar *instance();

    void setZelStyle(QWidget *widget, const QString &name);
    void SetIconFromText(QAction *action, const QString &text, QFont::Weight weight, QFont::Style style);
    void updateAllStyles();

    // The sheet text with the variables replaced, for a palette; the
    // sheet's resource path for a name.
    static QString styleSheetText(const QString &name, const QPalette &palette);
    static QString styleSheetPath(const QString &name);
    // The variables and their colours for a palette, longest names first.
    static QList<QPair<QString, QString>> variables(const QPalette &palette);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void updateWidgetStyle(QWidget *widget);
    void updateActionIcon(QAction *action);

private slots:
    void RemoveWidget(QObject *obj);
    void RemoveAction(QObject *obj);

private:
    uiStyleZelmar();

    static uiStyleZelmar *elem;
    QList<QWidget *> m_widgets;
    QList<QAction *> m_actions;
    QPalette m_palette;
};
