/*
 * Formats the parts of an address as lines of text, with every postal code in postalCodeLine()
 * first put through postalCodeText().
 */
#include "base/address.h"

#include "base/text.h"

namespace merkana {

QString streetLine(const QString& street, const QString& houseNumber) {
    return joinFilled({street, houseNumber});
}

QString postalCodeText(const QString& postalCode) {
    QString digits = QString(postalCode).remove(' ');
    // Without blanks "60300" has five characters and becomes "603 00"; "1234" has four and comes
    // back merely trimmed.
    return digits.size() == 5 ? digits.insert(3, ' ') : postalCode.trimmed();
}

QString postalCodeLine(const QString& postalCode, const QString& town, const QString& gap) {
    return joinFilled({postalCodeText(postalCode), town}, gap);
}

QString identityLines(const QString& companyNumber, const QString& taxNumber) {
    return "IČ : " + companyNumber + "\nDIČ: " + taxNumber;
}

} // namespace merkana
