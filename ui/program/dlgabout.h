// The about box: the product picture, name and version, the home page, the
// program's legal notice and the notices of the libraries it uses (the Qt
// framework and LibHaru, each with the version loaded at run time). Two
// buttons open the legal notices and the credits. A press anywhere in the
// box that no child widget takes closes it, so it also serves as a splash
// screen without buttons.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QDialogButtonBox;
class QTextStream;

class DlgAbout : public QDialog
{
    Q_OBJECT
public:
    explicit DlgAbout(QWidget *parent = nullptr);

    // Hides every button and shows the box window-modal; returns at once.
    void ExecAsSplashScreen();

    // The library notices, one line each, as one small paragraph.
    static void appendThridPartyCopyrightNotice(QTextStream &stream);

    QLabel *pictureLabel = nullptr;
    QLabel *textLabel = nullptr;
    QPushButton *patentsButton = nullptr;
    QPushButton *creditsButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void Patents();
    void Credits();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
