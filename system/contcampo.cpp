#include "system/contcampo.h"

#include "system/cstringconversione.h"
#include "system/cstringtesto.h"
#include "system/xmlserialiser.h"

#include <algorithm>

// ---------------------------------------------------------------- storage

int ContCampo::lowerBound(int n) const
{
    // Rows hold few fields and are mostly filled in ascending order: a
    // binary search over a flat array beats a hash on both speed and memory.
    const Field *b = m_fields.constData();
    int lo = 0;
    int hi = m_fields.size();
    while (lo < hi) {
        const int mid = (lo + hi) >> 1;
        if (b[mid].ncd < n)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

const QString *ContCampo::FindText(int n) const
{
    const int i = lowerBound(n);
    if (i < m_fields.size() && m_fields.constData()[i].ncd == n)
        return &m_fields.constData()[i].text;
    return nullptr;
}

void ContCampo::setValid(int n, const QString &text)
{
    if (text.isEmpty()) {
        removeValid(n);
        return;
    }
    const int size = m_fields.size();
    if (size == 0 || m_fields.constLast().ncd < n) {
        m_fields.append(Field{n, text});
        return;
    }
    const int i = lowerBound(n);
    if (m_fields.constData()[i].ncd == n)
        m_fields[i].text = text;
    else
        m_fields.insert(i, Field{n, text});
}

void ContCampo::removeValid(int n)
{
    const int i = lowerBound(n);
    if (i < m_fields.size() && m_fields.constData()[i].ncd == n)
        m_fields.remove(i);
}

// ---------------------------------------------------------------- queries

int ContCampo::GetNcd_Next(int n) const
{
    if (m_fields.isEmpty())
        return 0;
    if (n == 0)
        return m_fields.constFirst().ncd;
    const int i = lowerBound(n);
    if (i >= m_fields.size() || m_fields.constData()[i].ncd != n || i + 1 >= m_fields.size())
        return 0;
    return m_fields.constData()[i + 1].ncd;
}

int ContCampo::GetNcd_FindExact(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    for (const Field &f : m_fields)
        if (f.text == text)
            return f.ncd;
    return 0;
}

int ContCampo::GetNcd_FindExactUpperCase(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    for (const Field &f : m_fields)
        if (CStringTesto::compareString(text, f.text, false) == 0)
            return f.ncd;
    return 0;
}

bool ContCampo::IsCampoDatiUsed(int first, int second, int third) const
{
    return (IsNcdValid(first) && FindText(first)) || (IsNcdValid(second) && FindText(second))
           || (IsNcdValid(third) && FindText(third));
}

// ---------------------------------------------------------------- reading

bool ContCampo::CampoDatiGet(int n, CStringW &out) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    if (t)
        out = *t;
    else
        out.clear();
    return true;
}

bool ContCampo::CampoDatiGet(int n, QString &out) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    if (t)
        out = *t;
    else
        out.clear();
    return true;
}

QString ContCampo::CampoDatiGet(int n) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    return t ? *t : QString();
}

bool ContCampo::AssertValue(int n, const QString &text) const
{
    return CampoDatiGet(n) == text;
}

bool ContCampo::ContentIsSame(const ContCampo &other) const
{
    if (m_fields.size() != other.m_fields.size())
        return false;
    // Both are in ascending order: the same fields means the same sequence.
    const Field *a = m_fields.constData();
    const Field *b = other.m_fields.constData();
    for (int i = 0; i < m_fields.size(); ++i)
        if (a[i].ncd != b[i].ncd || a[i].text != b[i].text)
            return false;
    return true;
}

qint32 ContCampo::CampoDatiGeti(int n) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    return t ? CStringConversione::toInt(*t) : 0;
}

qint64 ContCampo::CampoDatiGetli(int n) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    return t ? CStringConversione::toLong(*t) : 0;
}

double ContCampo::CampoDatiGetd(int n) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    return t ? CStringW(*t).ConvTod() : 0.0;
}

CDecimal ContCampo::CampoDatiGetDecimal(int n) const
{
    const QString *t = IsNcdValid(n) ? FindText(n) : nullptr;
    return t ? CDecimal(*t) : CDecimal();
}

// ---------------------------------------------------------------- writing

ErrCDSet ContCampo::CampoDatiSet(int n, const QString &text)
{
    if (IsNcdValid(n))
        setValid(n, text);
    return ERRCDSET_OK;
}

bool ContCampo::CampoDatiSetIfDifferent(int n, const QString &text)
{
    if (!IsNcdValid(n))
        return false;
    const QString *t = FindText(n);
    if (t ? *t == text : text.isEmpty())
        return false;
    setValid(n, text);
    return true;
}

bool ContCampo::CampoDatiSetCopy(int n, const ContCampo &other)
{
    if (!IsNcdValid(n))
        return false;
    const QString *t = other.FindText(n);
    if (t)
        setValid(n, *t);
    else
        removeValid(n);
    return true;
}

void ContCampo::CampoDatiSetli(int n, qint64 value)
{
    if (!IsNcdValid(n))
        return;
    if (value == 0)
        removeValid(n);
    else
        setValid(n, QString::number(value));
}

void ContCampo::CampoDatiSetNumber(int n, CStringW &number, const CArrotonda &rounding, int mode)
{
    if (!IsNcdValid(n))
        return;
    switch (mode) {
    case TIPOSCRIVI_VUOTA:
        removeValid(n);
        return;
    case TIPOSCRIVI_SOSTITUISCI:
        number.ConvFromNum(number.ConvToDecimal(), rounding, false);
        setValid(n, number.toString());
        return;
    default:
        break;
    }
    CDecimal value = CampoDatiGetDecimal(n);
    if (mode == TIPOSCRIVI_AGGIUNGI)
        value += number.ConvToDecimal();
    else if (mode == TIPOSCRIVI_SOTTRAI)
        value -= number.ConvToDecimal();
    if (value.IsZero()) {
        removeValid(n);
        return;
    }
    setValid(n, value.GetAsQString(rounding, false));
}

void ContCampo::CampoDatiSetNumber(int n, const CStringW &number, const CArrotonda &rounding, int mode)
{
    CStringW copy = number;
    CampoDatiSetNumber(n, copy, rounding, mode);
}

void ContCampo::ImportoInvertiSegno(int n)
{
    if (!IsNcdValid(n) || m_fields.isEmpty())
        return;
    const QString *t = FindText(n);
    if (!t)
        return;
    CStringW s(*t);
    s.ImportoInvertiSegno();
    setValid(n, s.toString());
}

void ContCampo::CampoDatiVuota(int n)
{
    if (IsNcdValid(n))
        removeValid(n);
}

bool ContCampo::TogliTestoCampo(int n)
{
    if (!IsNcdValid(n) || !FindText(n))
        return false;
    removeValid(n);
    return true;
}

void ContCampo::CampoDatiVuotaTutti(int first, int last)
{
    if (first > last || m_fields.isEmpty())
        return;
    const int a = lowerBound(first);
    const int b = last >= NCD_MAX ? m_fields.size() : lowerBound(last + 1);
    if (a < b)
        m_fields.remove(a, b - a);
}

void ContCampo::CampoDatiCambiaNcd(int from, int to)
{
    if (!IsNcdValid(from) || !IsNcdValid(to) || from == to || m_fields.isEmpty())
        return;
    const QString *t = FindText(from);
    if (t) {
        const QString text = *t;
        removeValid(from);
        setValid(to, text);
    } else {
        removeValid(to);
    }
}

// ---------------------------------------------------------------- forms

QString ContCampo::toString() const
{
    int total = 0;
    for (const Field &f : m_fields)
        total += 3 + f.text.size();
    QString out(total, Qt::Uninitialized);
    QChar *p = out.data();
    for (const Field &f : m_fields) {
        const quint32 len = quint32(f.text.size());
        *p++ = QChar(ushort(f.ncd));
        *p++ = QChar(ushort(len & 0xFFFF));
        *p++ = QChar(ushort(len >> 16));
        std::copy(f.text.constData(), f.text.constData() + len, p);
        p += len;
    }
    return out;
}

ushort *ContCampo::toUtf16(int &count) const
{
    int total = 0;
    for (const Field &f : m_fields)
        total += 3 + f.text.size();
    ushort *out = new ushort[size_t(total) + 1];
    ushort *p = out;
    for (const Field &f : m_fields) {
        const quint32 len = quint32(f.text.size());
        *p++ = ushort(f.ncd);
        *p++ = ushort(len & 0xFFFF);
        *p++ = ushort(len >> 16);
        std::copy(f.text.utf16(), f.text.utf16() + len, p);
        p += len;
    }
    *p = 0;
    count = total;
    return out;
}

void ContCampo::AppendUtf16(QVector<ushort> &out) const
{
    for (const Field &f : m_fields) {
        const quint32 len = quint32(f.text.size());
        out.append(ushort(f.ncd));
        out.append(ushort(len & 0xFFFF));
        out.append(ushort(len >> 16));
        const ushort *u = f.text.utf16();
        for (quint32 k = 0; k < len; ++k)
            out.append(u[k]);
    }
}

bool ContCampo::SetFromUtf16(const ushort *units, int count)
{
    if (count <= 0)
        return count == 0;
    int pos = 0;
    while (pos < count) {
        if (count - pos < 3)
            return false;
        const int ncd = units[pos];
        const quint32 len = quint32(units[pos + 1]) | (quint32(units[pos + 2]) << 16);
        pos += 3;
        if (len > quint32(count - pos))
            return false;
        if (IsNcdValid(ncd)) {
            if (len == 0)
                removeValid(ncd);
            else
                setValid(ncd, QString(reinterpret_cast<const QChar *>(units + pos), int(len)));
        }
        pos += int(len);
    }
    return true;
}

void ContCampo::ConvToString(QString &out, QChar separator, bool quote, int minFields) const
{
    out.clear();
    const int n = qMax(minFields, QueryMaxNcdUsed());
    if (n <= 0)
        return;
    const Field *f = m_fields.constData();
    const Field *end = f + m_fields.size();
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            out += separator;
        if (f != end && f->ncd == i) {
            if (quote && f->text.contains(separator)) {
                out += QLatin1Char('"');
                out += f->text;
                out += QLatin1Char('"');
            } else {
                out += f->text;
            }
            ++f;
        }
    }
}

void ContCampo::ConvFromString(const QString &text, QChar separator, bool quote)
{
    m_fields.clear();
    int current = 1;
    bool inQuotes = false;
    QString pending;
    auto store = [&]() {
        if (!pending.isEmpty() && IsNcdValid(current))
            m_fields.append(Field{current, pending}); // numbers only grow
        pending.clear();
    };
    const QChar *d = text.constData();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (quote && c == QLatin1Char('\\') && i + 1 < n && d[i + 1] == QLatin1Char('"')) {
            pending += QLatin1Char('"');
            ++i;
            continue;
        }
        if (quote && c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            continue;
        }
        if (c == separator && !inQuotes) {
            store();
            if (current <= NCD_MAX)
                ++current;
            continue;
        }
        pending += c;
    }
    store();
}

QDomElement ContCampo::ToXml() const
{
    // The element must outlive this call, and a DOM element whose document
    // has been destroyed points at freed memory. So the "ContCampo" document
    // lives as long as the thread; the elements made in it are not part of
    // its tree and go away with their last reference.
    thread_local QDomDocument own = XmlSerialiser::CreateDoc(QStringLiteral("ContCampo"));
    return ToXml(own);
}

QDomElement ContCampo::ToXml(QDomDocument &doc) const
{
    QDomElement root = doc.createElement(QStringLiteral("ContCampo"));
    for (const Field &f : m_fields) {
        QDomElement cc = XmlSerialiser::CreateNode(QStringLiteral("cc"), QString(), root);
        XmlSerialiser::liToXml(QStringLiteral("nrColonna"), f.ncd, cc);
        XmlSerialiser::StringToXml(QStringLiteral("valore"), f.text, cc);
    }
    return root;
}

void ContCampo::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    QDomNode record = node.firstChildElement(QStringLiteral("ContCampo"));
    if (record.isNull())
        record = node;
    for (QDomNode child = record.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement nr = child.firstChildElement(QStringLiteral("nrColonna"));
        if (nr.isNull())
            continue;
        bool ok = false;
        const int ncd = nr.text().trimmed().toInt(&ok);
        if (!ok || !IsNcdValid(ncd))
            continue;
        QString value;
        XmlSerialiser::XmlToQString(child, QStringLiteral("valore"), value);
        setValid(ncd, value);
    }
}

void ContCampo::ConvFromContCampoVer300(const QByteArray &bytes)
{
    m_fields.clear();
    int current = 0;
    QString pending;
    auto store = [&]() {
        if (IsNcdValid(current) && !pending.isEmpty())
            setValid(current, pending);
        pending.clear();
    };
    const int n = bytes.size();
    for (int i = 0; i < n; ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b == 0x01) {
            store();
            current = 0;
            if (i + 1 < n) {
                const uchar code = uchar(bytes.at(++i));
                if (code >= 1 && code <= 128)
                    current = code - 1;
                else if (code >= 129)
                    current = code + 383;
            }
            continue;
        }
        pending += QChar(ushort(b)); // Latin-1
    }
    store();
}

// ---------------------------------------------------------------- sort keys

StruCampiChiaviSort::StruCampiChiaviSort()
{
    for (int i = 0; i < MAX_KEYS; ++i) {
        ncd[i] = 0;
        ascending[i] = true;
        alphaNumeric[i] = true;
        valueType[i] = 0;
    }
}

StruCampiChiaviSort::~StruCampiChiaviSort() = default;

void StruCampiChiaviSort::SetKey(int i, int field, bool asc, int type, bool alpha)
{
    if (i < 0 || i >= MAX_KEYS)
        return;
    ncd[i] = field;
    ascending[i] = asc;
    valueType[i] = type;
    alphaNumeric[i] = alpha;
}

bool StruCampiChiaviSort::IsLess(const ContCampo &a, const ContCampo &b) const
{
    static const QString empty;
    for (int i = 0; i < MAX_KEYS; ++i) {
        const int n = ncd[i];
        if (n < 1)
            break;
        const QString *pa = a.FindText(n);
        const QString *pb = b.FindText(n);
        const QString &ta = pa ? *pa : empty;
        const QString &tb = pb ? *pb : empty;
        const int type = valueType[i];
        if (type == 0 && alphaNumeric[i]) {
            const int c = CStringTesto::compareStringAlphaNumeric(ta, tb, true);
            if (c == 0)
                continue;
            return ascending[i] ? c < 0 : c > 0;
        }
        if (type >= 1 && type <= 5) {
            if (ta == tb) {
                // The same text: equal, unless it is no number at all, which
                // compares neither less nor equal.
                if (ta.isEmpty() || !CDecimal(ta).IsNaN())
                    continue;
                return false;
            }
            const CDecimal da(ta);
            const CDecimal db(tb);
            if (ascending[i] ? da < db : db < da)
                return true;
            if (da == db)
                continue;
            return false;
        }
        const int c = ta.compare(tb);
        if (c == 0)
            continue;
        return ascending[i] ? c < 0 : c > 0;
    }
    return a.GetSortPosition() < b.GetSortPosition();
}
