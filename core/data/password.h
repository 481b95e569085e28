#pragma once
#include <QString>
#include <QVariant>

// Stored passwords (column userpassword of the table user): Null for no
// password, an Argon2id hash in its PHC string form, or a plain text left by
// an earlier installation. Only EncodePassword writes the column and only
// VerifyPassword compares with it.
namespace core {

// The value to store for a typed password: Null for an empty one, else a new
// Argon2id string with a fresh random salt. When hashing fails (out of
// memory), ok is set false and Null is returned: do not store it then.
QVariant EncodePassword(const QString& typed, bool* ok = nullptr);

// Whether the typed password matches the stored value: Null matches only an
// empty password; a hash matches the password it was made from; a plain text
// matches a non-empty password equal to it character for character (an
// empty stored text matches nothing).
bool VerifyPassword(const QString& typed, const QVariant& stored);

// True when the stored value is a hash (as opposed to Null or plain text).
bool IsHashedPassword(const QVariant& stored);

}  // namespace core
