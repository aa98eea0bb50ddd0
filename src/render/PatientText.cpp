#include "PatientText.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstring>

QString PatientFieldText(const char *field, std::size_t size)
{
    const void *zero = std::memchr(field, 0, size);
    const std::size_t length = zero ? std::size_t(static_cast<const char *>(zero) - field) : size;
    QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) // a Qt built without ICU: the ASCII part still reads right
        return QString::fromLatin1(field, qsizetype(length));
    return decoder.decode(QByteArrayView(field, qsizetype(length)));
}
