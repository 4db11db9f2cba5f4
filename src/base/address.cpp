#include "base/address.h"

#include "base/text.h"

namespace merkana {

QString streetLine(const QString& street, const QString& houseNumber) {
    return joinFilled({street, houseNumber});
}

QString postalCodeLine(const QString& postalCode, const QString& town, const QString& gap) {
    const QString digits = QString(postalCode).remove(' ');
    return joinFilled({joinFilled({digits.left(3), digits.mid(3, 2)}), town}, gap);
}

QString identityLines(const QString& companyNumber, const QString& taxNumber) {
    return "IČ : " + companyNumber + "\nDIČ: " + taxNumber;
}

} // namespace merkana
