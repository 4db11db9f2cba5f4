/*
 * Spoils the service's answers to one client operation after another and checks that the client
 * either reads them or refuses them with a text, and writes nothing outside its folder. The
 * parameterized test takes a row of the exchanges table, restores the service's world, has the
 * next answer to that operation passed through a Mutation and makes the call, whose wrapper may
 * check files or ids. For a given answer the seed alone decides how it is spoiled, so the seed in
 * a failure's trace repeats the case. HostileMessageIds leaves the answers whole and gives the
 * message itself hostile ids.
 */
#include "base/files.h"
#include "gateway/data_box_client.h"
#include "results.h"
#include "support/data_box_service.h"
#include "support/fence.h"

namespace merkana {
namespace {

using namespace stand_in;

constexpr quint32 mutationsOfEachAnswer = 120;
constexpr char messageId[] = "1408211"; // from the tax office to ours, with two documents

// In the long name ž takes one UTF-16 unit and each of the 2500 emoji two, 5001 in all. A cut
// after an even number of units, say 100, therefore splits an emoji and leaves half a surrogate
// pair.
const QStringList hostileNames{Fence::escape, "..\\..\\escaped", "..",  ".",    "/",
                               "a\nb",        "con.txt",         " . ", "%1%n", "ž" + QString("😀").repeated(2500)};
// The numbers lie just below the 32-bit minimum, on the maximum, and beyond 64 bits and a double.
// The last time falls into the hour that Central European clocks skip when summer time begins. Q
// is too short for a base64 byte, and QQ==QQ== has padding in the middle.
const QStringList hostileValues =
    hostileNames + QStringList{"-1", "-2147483649", "2147483647", "99999999999999999999999", "1e999",
                               // times
                               "0000-00-00T00:00:00Z", "9999-12-31T24:00:00-14:00", "2026-03-29T02:30:00",
                               // base64
                               "?!", "Q", "====", "QQ==QQ==",
                               // XML
                               "&#0;", "&#xD800;", "<q:dmXMLContent>", QString("<a>").repeated(5000)};

/// Spoils an answer in one to three ways. Most of them leave it well-formed, and so reach behind the XML parser.
class Mutation {
public:
    Mutation(HttpResponse answer, quint32 seed) : answer_(std::move(answer)), random_(seed) {}

    // The upper bound is excluded, so one to three steps follow each other on the same answer. A
    // truncation at position 0 empties the body and ends the loop, because a step may pick a place
    // in the body and needs at least one byte.
    HttpResponse result() {
        for (int count = random_.bounded(1, 4); count > 0 && !body_.isEmpty(); --count)
            mutate();
        return answer_;
    }

private:
    void mutate() {
        // Group 1 is the whole element and group 2 its name, which \2 demands again in the closing
        // tag.
        constexpr char element[] = R"((<q:(\w+)\b(?:[^>]*/>|.*?</q:\2>)))";
        // The draw is 0 to 11 and default takes both 10 and 11, so spoiling an element's text is
        // twice as likely as each case above it.
        switch (random_.bounded(12)) {
        case 0: return body_.truncate(anyPlaceIn(body_));
        case 1: return flipBitIn(body_);
        case 2: return flipBitIn(answer_.contentType);
        case 3: answer_.status = anyOf(QList{204, 302, 401, 500, 999}); return;
        case 4: return replaceAny(element, "");
        case 5: return replaceAny(element, "@@");
        // Group 1 is either the text of an element or the whole run of its children, so the
        // element stays but loses its content.
        case 6: return replaceAny(R"(<q:\w+>([^<]+|(?:<q:(\w+)\b(?:[^>]*/>|.*?</q:\2>))+))", "");
        // The delimiter re is needed because the pattern contains a parenthesis followed by a
        // quote, which would end a plain raw string.
        case 7: return replaceAny(R"re( \w+="([^"]*)")re", anyOf(hostileValues).toUtf8());
        case 8: return replaceAny(R"re((?:dmFileDescr="|<q:dmID>)([^"<]*))re", anyOf(hostileNames).toUtf8());
        case 9: return replaceAny(R"(<q:dm(?:EncodedContent|Signature)>([^<]*))", anyOf(hostileValues).toUtf8());
        default: return replaceAny(R"(<q:\w+>([^<]+))", anyOf(hostileValues).toUtf8());
        }
    }

    /// Replaces the first group of one of the pattern's matches. "@@" stands for that group twice.
    void replaceAny(const QString& pattern, const QByteArray& replacement) {
        // A lookahead consumes nothing, so the search resumes one character further on and not
        // after the match. When element b lies inside element a, both become candidates; otherwise
        // a would swallow b.
        const QRegularExpression overlapping("(?=" + pattern + ')', QRegularExpression::DotMatchesEverythingOption);
        // Latin-1 makes one character of each byte, so captured positions are byte positions in
        // the body. Decoded as UTF-8, the two bytes of ž would become one character and shift each
        // later position by one.
        QList<QRegularExpressionMatch> matches;
        for (const QRegularExpressionMatch& match : overlapping.globalMatch(QString::fromLatin1(body_)))
            matches << match;
        if (matches.isEmpty())
            return;
        const QRegularExpressionMatch match = anyOf(matches);
        body_.replace(match.capturedStart(1), match.capturedLength(1),
                      replacement == "@@" ? match.captured(1).toLatin1().repeated(2) : replacement);
    }

    void flipBitIn(QByteArray& bytes) {
        char& byte = bytes[anyPlaceIn(bytes)];
        byte ^= char(1 << random_.bounded(8));
    }

    template <class List>
    int anyPlaceIn(const List& list) {
        // Gives 0 to size - 1, so the list must not be empty, and truncating there drops at least
        // one byte.
        return random_.bounded(int(list.size()));
    }

    template <class T>
    T anyOf(const QList<T>& list) {
        return list[anyPlaceIn(list)];
    }

    HttpResponse answer_;
    // An alias, so edits to the body appear in the answer that result returns. A copied Mutation
    // would still refer to the body of its source.
    QByteArray& body_ = answer_.body;
    QRandomGenerator random_;
};

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

/// A client that is logged in, and the folder for what it downloads.
struct Caller : DataBoxClient {
    QString folder;
};

/// The text of a failure; nothing after a success.
using Complaint = std::optional<QString>;

// A failure without a text gives a Complaint holding an empty string, which differs from a success
// and which the test rejects.
template <class T>
Complaint complaintOf(const Result<T>& result) {
    return result ? Complaint() : result.error();
}

template <auto call>
Complaint plainly(Caller& caller) {
    return complaintOf((caller.*call)());
}

// The id is a template argument too and needs static storage, as messageId has; a string literal
// is not allowed there.
template <auto call, const char* id>
Complaint about(Caller& caller) {
    return complaintOf((caller.*call)(id));
}

template <auto call>
Complaint list(Caller& caller) {
    // Nothing is downloaded here: the folder for each listed id is only computed, and once
    // cleanPath has resolved any "..", it must lie directly in the caller's folder.
    const Result<std::vector<DataMessage>> listed = (caller.*call)({}, {}, 1, 1000);
    for (const DataMessage& message : listed ? *listed : std::vector<DataMessage>())
        EXPECT_EQ(QFileInfo(QDir::cleanPath(messageFolder(caller.folder, message.om_dm_id))).path(), caller.folder);
    return complaintOf(listed);
}

template <auto call>
Complaint saveSigned(Caller& caller) {
    const Result<> saved = (caller.*call)(messageId, joinPath(caller.folder, "signed.zfo"));
    // A refusal must leave no file behind, not even a partial one.
    EXPECT_EQ(filesIn(caller.folder), saved ? QStringList{"signed.zfo"} : QStringList());
    return complaintOf(saved);
}

Complaint download(Caller& caller) {
    const Result<DataMessage> message = caller.UkazDM(messageId, caller.folder);
    EXPECT_THAT(filesIn(caller.folder), testing::UnorderedElementsAreArray(message ? message->files : QStringList()));
    return complaintOf(message);
}

Complaint changePassword(Caller& caller) {
    // The old password comes from a newly built sample world, so it fits only while the service
    // still holds that one; the reset before each seed undoes earlier changes.
    return complaintOf(caller.HeGan(sampleWorld({2026, 3, 10}).box(officeBox)->password, "Nove.heslo.1"));
}

Complaint send(Caller& caller) {
    makeFolder(caller.folder);
    writeFile(joinPath(caller.folder, "Dopis.pdf"), "%PDF");
    OutgoingDocuments documents;
    valueOf(documents.Priloz(joinPath(caller.folder, "Dopis.pdf")));
    const Sending sending = caller.PosliDM({bakeryBox}, documents);
    EXPECT_EQ(sending.outcome == Sending::sent, !sending.messageId.isEmpty());
    return sending.outcome == Sending::sent ? Complaint() : sending.error;
}

struct Exchange {
    const char* operation;
    Complaint (*call)(Caller&);
    const char* box = officeBox;
};

// One call can stand under several operations, as download does under three, and each row spoils a
// different answer. Rows about sent messages log in to the tax office's box, since it is the
// sender.
const Exchange exchanges[]{
    {"GetOwnerInfoFromLogin", plainly<&Caller::UkazInfo>},
    {"GetUserInfoFromLogin2", plainly<&Caller::CoSmim>},
    {"GetPasswordInfo", plainly<&Caller::Hexpi>},
    {"ChangeISDSPassword", changePassword},
    {"SetOpenAddressing", plainly<&Caller::SetOa>},
    {"ClearOpenAddressing", plainly<&Caller::ClearOa>},
    {"FindDataBox", about<&Caller::KdoTam, insurerBox>},
    {"CheckDataBox", about<&Caller::JeSchopna, bakeryBox>},
    {"CreateMessage", send},
    {"GetListOfReceivedMessages", list<&Caller::UkazIsez>},
    {"GetListOfSentMessages", list<&Caller::UkazYsez>, taxOfficeBox},
    {"GetDeliveryInfo", about<&Caller::UkazOby, messageId>},
    {"GetSignedDeliveryInfo", saveSigned<&Caller::UlozSAcc>},
    {"SentMessageEnvelopeDownload", about<&Caller::UkazBOK, messageId>, taxOfficeBox},
    {"MessageEnvelopeDownload", download},
    {"MessageDownload", download},
    {"SignedMessageDownload", saveSigned<&Caller::UlozSIM>},
    {"SignedSentMessageDownload", saveSigned<&Caller::UlozSDM>, taxOfficeBox},
    {"BigMessageDownload", download},
    {"SignedBigMessageDownload", saveSigned<&Caller::UlozSIM>},
    {"SignedSentBigMessageDownload", saveSigned<&Caller::UlozSDM>, taxOfficeBox},
};

using MutatedAnswers = testing::TestWithParam<Exchange>;
INSTANTIATE_TEST_SUITE_P(, MutatedAnswers, testing::ValuesIn(exchanges),
                         [](const auto& info) { return info.param.operation; });

TEST_P(MutatedAnswers, AreReadOrRefusedAndWriteOnlyIntoTheirFolder) {
    const Exchange& exchange = GetParam();
    DataBoxService service;
    const Fence fence;
    World world = service.world();
    world.message(messageId)->large = QString(exchange.operation).contains("Big");
    Caller loggedIn{{}, fence.inside()};
    valueOf(loggedIn.DoToho(service.login(exchange.box), service.route()));

    quint32 refused = 0;
    for (quint32 seed = 0; seed < mutationsOfEachAnswer && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        service.change([&](World& changed) { changed = world; });
        service.rewriteNext(exchange.operation, [seed](HttpResponse real) { return Mutation(real, seed).result(); });
        // A new copy for each seed keeps what a spoiled answer left in the client from reaching
        // the next one.
        Caller caller = loggedIn;
        if (const Complaint complaint = exchange.call(caller)) {
            EXPECT_FALSE(complaint->isEmpty());
            ++refused;
        }
        EXPECT_THAT(fence.escaped(), testing::IsEmpty());
        // The wrappers compare the folder's whole content, so the next seed must find it empty.
        QDir(caller.folder).removeRecursively();
    }
    // Both bounds guard the test itself: without a refusal the spoiling had no visible effect, and
    // with 120 no answer was read to the end.
    EXPECT_GT(refused, 0u);
    EXPECT_LT(refused, mutationsOfEachAnswer) << "no mutation got past the first checks";
}

TEST(HostileMessageIds, AreDownloadedIntoAFolderOfTheirOwn) {
    DataBoxService service;
    const Fence fence;
    DataBoxClient office;
    valueOf(office.DoToho(service.login(officeBox), service.route()));
    const World world = service.world();
    for (const QString& hostile : hostileNames) {
        const QString id = hostile.left(19).trimmed(); // the service knows no longer ones
        SCOPED_TRACE(qPrintable(id));
        // Starting again from the original world matters: after the previous round the message
        // would no longer be found under messageId.
        service.change([&](World& changed) { (changed = world).message(messageId)->id = id; });
        const QString folder = messageFolder(fence.inside(), id);
        const QStringList documents = valueOf(office.UkazDM(id, folder)).files;
        valueOf(office.UlozSIM(id, signedFilePath(folder, id, SignedFile::message)));
        EXPECT_EQ(filesIn(folder).size(), documents.size() + 1);
        // One entry, named like the folder, shows that the id produced neither a nested path nor a
        // second folder.
        EXPECT_EQ(filesIn(fence.inside()), QStringList{fileNameOf(folder)});
        QDir(fence.inside()).removeRecursively();
    }
    EXPECT_THAT(fence.escaped(), testing::IsEmpty());
}

} // namespace
} // namespace merkana
