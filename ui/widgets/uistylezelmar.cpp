/*
 * Styles widgets from resource sheets and draws text icons for actions, in the colours of the
 * current palette. setZelStyle and SetIconFromText store their arguments as dynamic properties on
 * the object and list it once. The two update methods work from those properties and the
 * application's state, so the same code serves the first styling and a later restyling. The event
 * filter on the application starts that restyling when the palette changes, and the destroyed
 * signal takes dead objects off the lists.
 */
#include "ui/widgets/uistylezelmar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

// The style sheets are compiled into the library; a static library needs
// its resources registered by name before the first lookup.
static void initStyleResources()
{
    Q_INIT_RESOURCE(styles);
}

// The action pictures and the window icon (ui/widgets/icons.qrc): the layers
// below look them up by path (Ru2App::GetActionIcons) before any style is
// applied, so they are registered when the program starts, by every program
// that links the widgets.
static bool initIconResources()
{
    Q_INIT_RESOURCE(icons);
    return true;
}
// Its initialiser runs the registration during static initialisation; the value itself is not read
// here.
[[maybe_unused]] static const bool s_iconResources = initIconResources();

uiStyleZelmar *uiStyleZelmar::elem = nullptr;

// The constructor reads the application's palette and installs a filter on qApp, so the first call
// has to come after the QApplication exists.
uiStyleZelmar *uiStyleZelmar::instance()
{
    if (!elem) {
        initStyleResources();
        elem = new uiStyleZelmar;
    }
    return elem;
}

uiStyleZelmar::uiStyleZelmar()
    : m_palette(QApplication::palette())
{
    qApp->installEventFilter(this);
}

QString uiStyleZelmar::styleSheetPath(const QString &name)
{
#if defined(Q_OS_MACOS)
    const QString platform = QStringLiteral("mac/");
#elif defined(Q_OS_WIN)
    const QString platform = QStringLiteral("win/");
#else
    const QString platform = QStringLiteral("lin/");
#endif
    return QStringLiteral(":/zel70/resources/") + QStringLiteral("Styles/") + platform + name;
}

QList<QPair<QString, QString>> uiStyleZelmar::variables(const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Highlight);
    // Text darker than the highlight means a light scheme. Black text (lightness 0) with the
    // highlight #308cc6 (lightness 123) makes this true, and @SelBgLighter is lighter than the
    // highlight; with white text (255) it is false and the same name yields a darker colour.
    const bool light = palette.color(QPalette::Text).lightness() < highlight.lightness();
    auto hex = [](const QColor &c) { return c.name(); };
    // Longer names come before the names they begin with, so that
    // "@SelBgLighter" is never read as "@SelBg" followed by "Lighter".
    return {
        { QStringLiteral("@SelBg2xLighter"), hex(light ? highlight.lighter(160) : highlight.darker(160)) },
        { QStringLiteral("@SelBgLighter"), hex(light ? highlight.lighter(150) : highlight.darker(200)) },
        { QStringLiteral("@SelBgDarker"), hex(light ? highlight.darker(200) : highlight.lighter(150)) },
        { QStringLiteral("@SelBg"), hex(highlight) },
        { QStringLiteral("@SelText"), hex(palette.color(QPalette::HighlightedText)) },
        { QStringLiteral("@DarkLighter"), hex(palette.color(QPalette::Dark).lighter(150)) },
        { QStringLiteral("@Dark"), hex(palette.color(QPalette::Dark)) },
        { QStringLiteral("@WindowBg"), hex(palette.color(QPalette::Window)) },
        { QStringLiteral("@WindowTxt"), hex(palette.color(QPalette::WindowText)) },
        { QStringLiteral("@Borders"), hex(palette.color(QPalette::Dark)) },
        { QStringLiteral("@TbItemSelected"), QStringLiteral("#aad0f2") },
        { QStringLiteral("@TbHeadCheckBg0"), QStringLiteral("#c7e2f8") },
        { QStringLiteral("@TbHeadCheckBg1"), QStringLiteral("#aad0f2") },
        { QStringLiteral("@TbHeadCheckBg2"), QStringLiteral("#89c3f5") },
        { QStringLiteral("@TbHeadCheckBg3"), QStringLiteral("#bce6f7") },
        { QStringLiteral("@TbHeadBg0"), QStringLiteral("#ffffff") },
        { QStringLiteral("@TbHeadBg1"), hex(palette.color(QPalette::Window)) },
        { QStringLiteral("@TbHeadBg2"), QStringLiteral("#f4f4f4") },
        { QStringLiteral("@NormalText"), hex(palette.color(QPalette::Text)) },
        { QStringLiteral("@Base"), hex(palette.color(QPalette::Base)) },
    };
}

// An empty name, a sheet that cannot be opened and an empty sheet all give an empty text, and
// setting that on a widget removes its former sheet.
QString uiStyleZelmar::styleSheetText(const QString &name, const QPalette &palette)
{
    QString text;
    QFile file(styleSheetPath(name));
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        // Set before the first read, so that the bytes are not decoded by the system's own
        // encoding.
        in.setCodec("UTF-8");
        while (!in.atEnd())
            text += in.readLine() + QLatin1Char('\n');
    }
    if (text.isEmpty())
        return text;
    // The colours put in have the form #rrggbb, without an "@", so a later pass cannot hit text
    // put in by an earlier one.
    for (const auto &variable : variables(palette))
        text.replace(variable.first, variable.second);
    return text;
}

void uiStyleZelmar::setZelStyle(QWidget *widget, const QString &name)
{
    if (!widget)
        return;
    widget->setProperty("zelStyle", name);
    updateWidgetStyle(widget);
    // A second call for the same widget changes its style name and adds neither a list entry nor a
    // connection.
    if (!m_widgets.contains(widget)) {
        m_widgets.append(widget);
        connect(widget, &QObject::destroyed, this, &uiStyleZelmar::RemoveWidget);
    }
}

void uiStyleZelmar::updateWidgetStyle(QWidget *widget)
{
    if (!widget)
        return;
    const QString name = widget->property("zelStyle").toString();
    widget->setStyleSheet(styleSheetText(name, QApplication::palette()));
}

void uiStyleZelmar::SetIconFromText(QAction *action, const QString &text, QFont::Weight weight, QFont::Style style)
{
    if (!action)
        return;
    action->setProperty("zelStyleText", text);
    action->setProperty("zelStyleWeight", int(weight));
    action->setProperty("zelStyleStyle", int(style));
    updateActionIcon(action);
    if (!m_actions.contains(action)) {
        m_actions.append(action);
        connect(action, &QObject::destroyed, this, &uiStyleZelmar::RemoveAction);
    }
}

void uiStyleZelmar::updateActionIcon(QAction *action)
{
    if (!action)
        return;
    const QString text = action->property("zelStyleText").toString();
    const int weight = action->property("zelStyleWeight").toInt();
    const int style = action->property("zelStyleStyle").toInt();
    QIcon icon;
    // Pixel size and margin. The font takes what the margins leave: 12 pixels of 16, 18 of 24 and
    // 24 of 32.
    static const int sizes[][2] = { { 16, 2 }, { 24, 3 }, { 32, 4 } };
    for (const auto &sm : sizes) {
        const int size = sm[0];
        const int margin = sm[1];
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QFont font = QApplication::font();
        font.setWeight(weight);
        font.setStyle(QFont::Style(style));
        font.setPixelSize(size - 2 * margin);
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(QApplication::palette().color(QPalette::WindowText));
        // A QRect made from two points includes both, hence the - 1: for size 16 it runs from 2 to
        // 13, twelve pixels.
        painter.drawText(QRect(QPoint(margin, margin), QPoint(size - margin - 1, size - margin - 1)),
                         Qt::AlignCenter, text);
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    action->setIcon(icon);
}

void uiStyleZelmar::updateAllStyles()
{
    // Copies: a restyle may destroy nothing, but a slot connected to a
    // style change could; the lists are read as they were.
    const QList<QWidget *> widgets = m_widgets;
    for (QWidget *widget : widgets)
        updateWidgetStyle(widget);
    const QList<QAction *> actions = m_actions;
    for (QAction *action : actions)
        updateActionIcon(action);
}

bool uiStyleZelmar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
        const QPalette current = QApplication::palette();
        // isCopyOf asks whether the palettes share their data, not whether the colours are equal,
        // and so is cheap; a palette set anew counts as changed even with the same colours.
        if (!current.isCopyOf(m_palette)) {
            updateAllStyles();
            m_palette = current;
        }
    }
    return QObject::eventFilter(watched, event);
}

void uiStyleZelmar::RemoveWidget(QObject *obj)
{
    // The object is already being torn down when destroyed arrives, so the pointer serves for
    // comparison alone.
    m_widgets.removeOne(static_cast<QWidget *>(obj));
}

void uiStyleZelmar::RemoveAction(QObject *obj)
{
    m_actions.removeOne(static_cast<QAction *>(obj));
}
