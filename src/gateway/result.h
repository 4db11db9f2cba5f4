#pragma once

#include <QString>

#include <variant>

namespace merkana {

/// Why an exchange with the outside failed.
struct Failure {
    QString text;           ///< Czech, fit to be shown and stored; never holds a password
    bool uncertain = false; ///< the request left but no valid answer came, so the other side may have acted on it
};

struct Done {};

/// A value, or the failure that prevented it. Each result has its own text, so none is ever left over from an earlier
/// call.
template <class T = Done>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Failure failure) : content_(std::move(failure)) {}

    explicit operator bool() const { return content_.index() == 0; }
    const T& operator*() const { return std::get<T>(content_); }
    const T* operator->() const { return &**this; }

    const Failure& failure() const { return std::get<Failure>(content_); }

    /// Empty after a success.
    QString error() const { return *this ? QString() : failure().text; }

private:
    std::variant<T, Failure> content_;
};

/// The failure as users read it: what went wrong, an empty line, and the reason.
inline Failure explained(const QString& headline, const Failure& reason) {
    return {headline + "\n\n" + reason.text, reason.uncertain};
}

} // namespace merkana
