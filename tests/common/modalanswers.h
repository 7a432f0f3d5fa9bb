// Answers the message boxes and text input boxes a command opens, in the
// order they come, and records what they showed: "box:<text>" for a
// message box (answered with its first button, or with the next of the
// buttons given to answerBoxesWith) and "ask:<label>=<text>"
// for an input box (answered with the next scripted text, or cancelled
// when none is left). Polls until stop() so that a command that opens no
// box leaves no timer behind; a modal window other than those two (the
// dialog under test) is left alone.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace ZelTestUi {

class ModalAnswers
{
public:
    explicit ModalAnswers(QStringList texts = QStringList())
        : m_state(std::make_shared<State>())
    {
        m_state->texts = texts;
        poll(m_state);
    }
    ~ModalAnswers() { stop(); }

    void stop() { m_state->stopped = true; }
    // The buttons the next message boxes are answered with, in order; a box
    // without the button is rejected.
    void answerBoxesWith(const QList<QMessageBox::StandardButton> &buttons) { m_state->buttons = buttons; }
    QStringList seen() const { return m_state->seen; }
    void clearSeen() { m_state->seen.clear(); }

private:
    struct State
    {
        QStringList texts;
        QList<QMessageBox::StandardButton> buttons;
        QStringList seen;
        bool stopped = false;
    };

    static void poll(std::shared_ptr<State> state)
    {
        QTimer::singleShot(0, [state] {
            if (state->stopped)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                state->seen << QStringLiteral("box:") + box->text();
                if (!state->buttons.isEmpty()) {
                    if (QAbstractButton *button = box->button(state->buttons.takeFirst()))
                        button->click();
                    else
                        box->reject();
                } else if (!box->buttons().isEmpty()) {
                    box->buttons().first()->click();
                }
            } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                state->seen << QStringLiteral("ask:") + input->labelText() + QLatin1Char('=') + input->textValue();
                if (state->texts.isEmpty()) {
                    input->reject();
                } else {
                    input->setTextValue(state->texts.takeFirst());
                    input->accept();
                }
            }
            poll(state);
        });
    }

    std::shared_ptr<State> m_state;
};

} // namespace ZelTestUi
