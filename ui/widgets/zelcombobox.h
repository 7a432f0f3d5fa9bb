// A combo box over a pair model: it shows the values (model column 1) and
// reports the key of the chosen entry. Without a pair model it is a plain
// combo box whose entries carry their data in Qt::UserRole.
#pragma once

#include <QComboBox>
#include <QVariant>

class ZelPairModel;

class ZelComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZelComboBox(QWidget *parent = nullptr);

    // The model stays the caller's.
    void setZelPairModel(ZelPairModel *model);
    ZelPairModel *zelPairModel() const { return m_pairModel; }
    void addPair(const QString &key, const QString &value);
    void setCurrentPairByKey(const QString &key);
    void setCurrentPairByValue(const QString &value);
    QString getCurrentKey() const;
    QString getCurrentValue() const;
    void getCurrentPair(QString &key, QString &value) const;
    void SetCurrentItem(const QVariant &data);
    QVariant GetCurrentItem() const;

private:
    ZelPairModel *m_pairModel = nullptr;
};
