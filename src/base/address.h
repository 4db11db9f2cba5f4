#pragma once

#include <QString>

// The lines of which the addresses on the clipboard are made.

namespace merkana {

/// "Křížová 118/7"
QString streetLine(const QString& street, const QString& houseNumber);

/// "603 00". A code of another length is not a Czech one, and stays as it is.
QString postalCodeText(const QString& postalCode);

/// "603 00 Brno", however the code was spaced. The delivery address of a client or another subject has two blanks
/// before the town.
QString postalCodeLine(const QString& postalCode, const QString& town, const QString& gap = " ");

/// The two lines that end an official address: the company number (IČ) and the tax number (DIČ).
QString identityLines(const QString& companyNumber, const QString& taxNumber);

} // namespace merkana
