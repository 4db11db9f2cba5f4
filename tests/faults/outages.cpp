/*
 * Brings about real faults for as long as an object lives: a file size limit stands for a full
 * disk, withdrawn write permissions for a read-only folder, and a separate database cluster for a
 * server that can be stopped. The constructors cause the fault or start the server, and the
 * destructors put the former state back, so the scope of the object decides which code meets the
 * fault.
 */
#include "outages.h"

#include <QDirIterator>
#include <QProcess>
#include <gmock/gmock.h>

#include <csignal>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace merkana {

namespace {

constexpr char portVariable[] = "MERKANA_TEST_PORT";

/// Switches root's right to disregard the permissions of files. Other users have nothing to switch.
void allowOverridingPermissions(bool allow) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    ASSERT_EQ(::syscall(SYS_capget, &header, sets), 0);
    // Without the right among the permitted ones this is 0, and both branches below leave the
    // effective set as it is.
    const quint32 right = sets[0].permitted & CAP_TO_MASK(CAP_DAC_OVERRIDE);
    sets[0].effective = allow ? sets[0].effective | right : sets[0].effective & ~right;
    ASSERT_EQ(::syscall(SYS_capset, &header, sets), 0);
}

} // namespace

FullDisk::FullDisk(qint64 bytes) {
    // The signal would by default end the process at the first write beyond the limit. Ignored, it
    // lets the write fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &former_);
    // The hard limit stays, since an unprivileged process could not raise it again in the
    // destructor.
    const rlimit limit{rlim_t(bytes), former_.rlim_max};
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FullDisk::~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &former_);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path) {
    setWritable(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    setWritable(true);
}

void ReadOnlyFolder::setWritable(bool writable) const {
    const QFile::Permissions writing = QFile::WriteOwner | QFile::WriteUser;
    QStringList paths{path_};
    for (QDirIterator inside(path_, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         inside.hasNext();)
        paths << inside.next();
    // The paths are gathered before the first permission changes, so the walk does not depend on
    // the changes.
    for (const QString& path : std::as_const(paths))
        QFile::setPermissions(path,
                              writable ? QFile::permissions(path) | writing : QFile::permissions(path) & ~writing);
    allowOverridingPermissions(writable);
}

// It lies inside the suite's cluster, which is removed even after a test has crashed; a server ends without its folder.
OwnServer::OwnServer()
    : folder_(qEnvironmentVariable("MERKANA_TEST_CLUSTER", QDir::tempPath()) + "/own-XXXXXX"),
      sharedPort_(qgetenv(portVariable)) {
    // The script prints the port of the new server, and offices made from now on find it in this
    // variable.
    qputenv(portVariable, cluster("create", {"fsync = off"}));
}

OwnServer::~OwnServer() {
    cluster("remove");
    qputenv(portVariable, sharedPort_);
}

QByteArray OwnServer::cluster(const QString& action, const QStringList& settings) const {
    QProcess script;
    script.start(CLUSTER_SCRIPT, QStringList{action, folder_.path()} + settings);
    EXPECT_TRUE(script.waitForFinished(-1) && script.exitCode() == 0) << script.readAllStandardError().constData();
    return script.readAllStandardOutput().trimmed();
}

} // namespace merkana
