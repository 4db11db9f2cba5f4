#pragma once

#include <QDate>
#include <QString>

// The codes and periods of taxes, in words.

namespace merkana::tax {

/// Translates (překlad) a periodicity: "M" is "měsíčně". Anything but one known capital letter is an empty text.
QString BPE_PREK(const QString& periodicity);

/// Translates an action: "O" is "oznámit".
QString BPA_PREK(const QString& action);

/// Whether a due date with the period code, such as "QP", concerns a client of this periodicity.
bool servesPeriodicity(const QString& periodCode, const QString& periodicity);

/// The VAT period that a return due on this date covers: "01.01.26 - 31.03.26". Both dates are blank for a periodicity
/// other than monthly and quarterly.
QString PER_TERM(const QString& periodicity, QDate due);

/// The length of a tax year in months (délka daňového roku), a begun month counted whole.
int DEDARO_MES(QDate first, QDate last);

} // namespace merkana::tax
