#pragma once

#include <QString>

#include <array>
#include <bitset>

// The fixed code tables of the data-box service and of post.

namespace merkana {

/// States of a data message. Those from 1 are the service's, the others our own states of a sent item.
namespace message_state {
inline constexpr int failed = -2;
inline constexpr int draft = -1;
inline constexpr int queued = 0;
inline constexpr int submitted = 1;
inline constexpr int stamped = 2;
inline constexpr int infected = 3;
inline constexpr int delivered = 4; ///< "dodána": it lies in the recipient's box
inline constexpr int acceptedByFiction = 5;
inline constexpr int acceptedByLogin = 6;
inline constexpr int read = 7;
inline constexpr int undeliverable = 8;
inline constexpr int erased = 9;
inline constexpr int inVault = 10;
} // namespace message_state

struct NumberedText {
    int number;
    const char* text;
};

struct LetteredText {
    const char* letter; ///< empty for the blank one
    const char* text;
};

extern const std::array<NumberedText, 13> ds_dm_st;  ///< states of a data message
extern const std::array<const char*, 4> ds_dmstav;   ///< coarse states of a sent item
extern const std::array<LetteredText, 14> ds_dm_typ; ///< types of a data message
extern const std::array<NumberedText, 19> ds_boxtyp; ///< box types; the first is the default of a search
extern const std::array<const char*, 19> ds_typds;   ///< box types in the order of the account card
extern const std::array<NumberedText, 8> ds_privils; ///< privileges of a box's user, by the value of their bit
extern const std::array<LetteredText, 3> mer_ul;     ///< letters of the documents downloaded for an item
extern const std::array<LetteredText, 4> spi_sk_zn;  ///< shredding marks

// A code that its table lacks has an empty text.
QString messageStateText(int state);
QString messageTypeText(const QString& letter);
QString boxTypeCode(int number);

/// Flag k stands for row k of ds_privils.
using Privileges = std::bitset<8>;

/// The privileges in the service's number.
constexpr Privileges BIIT(quint64 number) {
    return number;
}

} // namespace merkana
