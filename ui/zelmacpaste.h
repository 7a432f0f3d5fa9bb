// The pairing of the macOS rich-text pasteboard flavour "public.rtf" with
// the MIME type "text/rtf". On macOS a converter with these answers lets
// RTF pass between the clipboard of other programs and this one; X11 and
// Wayland already carry "text/rtf" as it is, so here only the mapping
// exists and nothing registers it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class zelMacPaste
{
public:
    // Both the clipboard (2) and drag and drop (1).
    enum { Kind = 3 };

    virtual ~zelMacPaste() = default;

    QString convertorName() const { return QStringLiteral("zelMacPaste"); }
    // Asks mimeFor through the virtual call, so a subclass that answers more
    // flavours widens the test with it.
    bool canConvert(const QString &mime, const QString &flavor) const { return mimeFor(flavor) == mime; }
    virtual QString mimeFor(const QString &flavor) const
    {
        return flavor == QLatin1String("public.rtf") ? QStringLiteral("text/rtf") : QString();
    }
    virtual QString flavorFor(const QString &mime) const
    {
        return mime == QLatin1String("text/rtf") ? QStringLiteral("public.rtf") : QString();
    }
    // The pieces joined in order, without separators.
    QVariant convertToMime(const QString &, const QList<QByteArray> &data, const QString &) const
    {
        QByteArray all;
        for (const QByteArray &piece : data)
            all += piece;
        return all;
    }
    // One item for a flavour that names RTF (case-sensitive), none otherwise.
    QList<QByteArray> convertFromMime(const QString &, const QVariant &data, const QString &flavor) const
    {
        QList<QByteArray> result;
        if (flavor.contains(QLatin1String("rtf")))
            result.append(data.toByteArray());
        return result;
    }
};
