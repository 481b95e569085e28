/*
 * Turns typed passwords into Argon2id strings with libsodium and checks typed passwords against
 * stored values. The shape of the stored value decides how it is compared: text matching the whole
 * PHC pattern goes to libsodium, other text is compared directly. Work with libsodium waits for
 * its one-time start-up, and if that failed there is no value to store and no hash matches.
 */
#include "core/data/password.h"

#include <sodium.h>

#include <QRegularExpression>

namespace core {
namespace {

bool SodiumReady() {
    // sodium_init gives 0 on the first call, 1 when already initialised and -1 on failure. The
    // static keeps the first answer for the whole run, so a failure is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>" (and the older argon2i form).
const QRegularExpression& PhcArgon2() {
    static const QRegularExpression re(
        QStringLiteral(R"(^\$argon2(id|i)\$v=\d+\$m=\d+,t=\d+,p=\d+\$[A-Za-z0-9+/]{22,}\$[A-Za-z0-9+/]{22,}$)"));
    return re;
}

}  // namespace

QVariant EncodePassword(const QString& typed, bool* ok) {
    if (ok) *ok = true;
    if (typed.isEmpty()) return QVariant();
    if (!SodiumReady()) {
        if (ok) *ok = false;
        return QVariant();
    }
    const QByteArray bytes = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        if (ok) *ok = false;
        return QVariant();
    }
    // The string is zero-terminated ASCII and carries its salt and cost settings, so verifying
    // needs no other stored data.
    return QString::fromLatin1(out);
}

bool IsHashedPassword(const QVariant& stored) {
    if (stored.isNull() || !stored.isValid()) return false;
    return PhcArgon2().match(stored.toString()).hasMatch();
}

bool VerifyPassword(const QString& typed, const QVariant& stored) {
    if (stored.isNull() || !stored.isValid()) return typed.isEmpty();
    const QString value = stored.toString();
    if (IsHashedPassword(stored)) {
        if (!SodiumReady()) return false;
        const QByteArray hash = value.toLatin1();
        const QByteArray bytes = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size())) == 0;
    }
    return !typed.isEmpty() && !value.isEmpty() && typed == value;
}

}  // namespace core
