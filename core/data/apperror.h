#pragma once
#include <QString>
#include <stdexcept>

namespace core {

// A run-time error with a number and a description, raised where a caller
// must not go on (the database cannot be opened, the JPEG writer failed).
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

}  // namespace core
