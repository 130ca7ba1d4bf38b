/*
 * Makes the test certificates by running the openssl command several times, chained with && so
 * that the first failure ends the work and gives false. The CA comes first because signing the two
 * host certificates reads ca.pem and ca.key, while the rogue one signs itself.
 */
#include "TestCertificates.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace testcertificates {
bool openssl(const QStringList &arguments)
{
    QProcess process;
    // Puts stderr into the same stream, so that readAll() below can show openssl's own error text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // Also false when the command could not be started, so a machine without openssl ends here
    // with a warning.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << "openssl" << arguments << process.readAll();
        return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool signedCertificate(const QDir &dir, const QString &name, const QString &host, const QByteArray &altNames)
{
    // The alternative names go into a file for the signing step, because x509 -req does not take
    // them over from the request by itself.
    const QString ext = dir.filePath(name + QLatin1String(".ext"));
    return writeFile(ext, "subjectAltName=" + altNames + "\n")
        && openssl({ "req", "-newkey", "rsa:2048", "-nodes", "-keyout", dir.filePath(name + ".key"), "-out",
            dir.filePath(name + ".csr"), "-subj", "/CN=" + host })
        && openssl({ "x509", "-req", "-in", dir.filePath(name + ".csr"), "-CA", dir.filePath("ca.pem"), "-CAkey",
            dir.filePath("ca.key"), "-CAcreateserial", "-out", dir.filePath(name + ".pem"), "-days", "30", "-extfile",
            ext });
}
} // namespace testcertificates

bool makeTestCertificates(const QString &folder)
{
    const QDir dir(folder);
    // -nodes leaves the key without a passphrase, so nothing has to prompt for one.
    return testcertificates::openssl({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
               dir.filePath("ca.key"), "-out", dir.filePath("ca.pem"), "-days", "30", "-subj", "/CN=Test CA" })
        && testcertificates::signedCertificate(dir, "server", "localhost", "DNS:localhost,IP:127.0.0.1")
        && testcertificates::signedCertificate(dir, "other", "mail.example.net", "DNS:mail.example.net")
        && testcertificates::openssl({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
            dir.filePath("rogue.key"), "-out", dir.filePath("rogue.pem"), "-days", "30", "-subj", "/CN=localhost",
            "-addext", "subjectAltName=DNS:localhost" });
}
