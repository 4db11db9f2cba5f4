#include "base/error.h"
#include "base/program_folder.h"
#include "gateway/certificate_store.h"
#include "stand_in/stand_in.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

using namespace merkana;
using namespace merkana::stand_in;

namespace {

constexpr char commands[] = R"(Commands, typed here or given as arguments after the folder:
  list                     all messages with their states
  state ID N               puts a message into the state N, 1 to 10
  FAULT [OPERATION]        spoils the next request, or the next for an operation, as in "drop CreateMessage"
                           FAULT is refuse, maintenance, rubbish, stall, cut or drop
Ctrl+C ends the stand-in, and it forgets its messages.)";

// The keys are the words that the help text above offers, so a change to one needs the same change
// in the other.
const QMap<QString, Fault> faults{{"refuse", Fault::refuse},   {"maintenance", Fault::maintenance},
                                  {"rubbish", Fault::rubbish}, {"stall", Fault::stall},
                                  {"cut", Fault::cutOff},      {"drop", Fault::dropAnswer}};

void say(const QString& line) {
    // endl flushes, so a program reading the output through a pipe gets each line at once.
    std::cout << line.toStdString() << std::endl;
}

void introduce(const StandIn& service) {
    say("The stand-in listens at " + service.address() + ".\n\nbox      user        password        owner");
    // The widths 9, 12 and 16 match the columns of the heading printed above.
    for (const Box& box : service.world().boxes)
        say(box.id().leftJustified(9) + box.user.leftJustified(12) + box.password.leftJustified(16) + box.name() +
            (box.needsCertificate ? " (with the certificate)" : ""));
    const Certificates& files = service.certificates();
    say(QString("\nCertificate file: %1, pass phrase %2\nTo have it in the store, copy %3 into %4\n")
            .arg(files.clientPfx, Certificates::passPhrase, files.clientPem, certificateStoreFolder()));
    say(commands);
}

void listMessages(const StandIn& service) {
    // All values go into one arg call, which fills the places in a single pass, so a "%1" inside
    // an annotation is printed as it stands.
    for (const Message& message : service.world().messages)
        say(QString("%1  %2 -> %3  state %4  %5")
                .arg(message.id, message.sender, message.recipient(), QString::number(message.state),
                     message.envelope["dmAnnotation"]));
}

void obey(StandIn& service, const QString& command) {
    // Even an empty line gives one empty word, so words[0] exists. It matches no command and leads
    // to the help text.
    const QStringList words = command.simplified().split(' ');
    // A missing word or one that is no number gives 0, which the range check below rejects, so
    // "state 123" prints the help.
    const int state = words.value(2).toInt();
    if (words[0] == "list") {
        listMessages(service);
    } else if (words[0] == "state" && state >= 1 && state <= 10) {
        say(service.setState(words[1], state) ? "Done." : "There is no such message.");
    } else if (faults.contains(words[0])) {
        // Without a second word the operation is empty, which stands for the next request of
        // whatever kind.
        service.failNext(faults[words[0]], words.value(1));
        say("Armed.");
    } else {
        say(commands);
    }
}

} // namespace

// The try block spans the whole function, so an Error while the folder, the service or its
// certificates are set up is printed and ends the program with 1. A wrong command line ends it
// with 2.
int main(int argc, char** argv) try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2 || !QFileInfo(arguments[1]).isDir()) {
        std::cerr << "Usage: stand-in PROGRAM_FOLDER [COMMAND...]\n";
        return 2;
    }
    const ProgramFolder folder(arguments[1]);
    StandIn service(folder.inside("stand-in"));
    service.attach(folder);
    introduce(service);
    for (const QString& command : arguments.mid(2))
        obey(service, command);
    // Holds the main thread until the input ends; only then does the event loop below start.
    for (std::string line; std::getline(std::cin, line);)
        obey(service, QString::fromStdString(line));
    // Started in the background it has no input, and serves on.
    return application.exec();
} catch (const Error& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
