#include "PatientText.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstring>

namespace {

// A Shift-JIS lead byte, which a second byte completes.
bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

} // namespace

QString PatientFieldText(const char *field, std::size_t size)
{
    const void *zero = std::memchr(field, 0, size);
    const std::size_t length = zero ? std::size_t(static_cast<const char *>(zero) - field) : size;
    const QByteArrayView bytes(field, qsizetype(length));
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) // a Qt built without ICU: the ASCII part still reads right
        return QString::fromLatin1(bytes);
    // Each character is decoded on its own, so that a byte that is no Shift-JIS (a lone lead
    // byte, one cut off at the field's end, a byte no character begins with, a pair without a
    // character) shows as one replacement character instead of vanishing or becoming an
    // invisible control character.
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const qsizetype width =
            IsLeadByte(first) && at + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[at + 1])) ? 2 : 1;
        QStringDecoder one("Shift_JIS", QStringConverter::Flag::Stateless);
        const QString character = one.decode(bytes.sliced(at, width));
        text += one.hasError() || character.isEmpty() || (width == 1 && IsLeadByte(first))
                    ? QString(QChar::ReplacementCharacter)
                    : character;
        at += width;
    }
    return text;
}
