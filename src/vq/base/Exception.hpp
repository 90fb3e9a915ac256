#pragma once

#include <vq/base/BaseMsgID.hpp>

#include <boost/exception/exception.hpp>

#include <exception>
#include <string>

namespace plinth::core::except {

/// An exception that can be cloned, rethrown and given Boost error information.
class IException : public boost::exception_detail::clone_base, public boost::exception {
public:
    /// An English sentence in UTF-8, which lives as long as the exception.
    virtual char const* what() const noexcept { return m_text.c_str(); }

protected:
    explicit IException(std::string text) : m_text(std::move(text)) {}

private:
    std::string m_text;
};

/// An exception whose text is meant to be shown to a user.
class IUserException : public IException {
public:
    virtual std::string convert_str(std::u16string const& text) const;
    virtual std::u16string convert_str(std::string const& text) const;
    virtual std::u16string ToUstringImpl() const;

protected:
    using IException::IException;
};

/// What every message exception has in common. Catch this to tell refusals apart by their key.
class IMsgIDException : public IUserException {
public:
    /// The catalog and the key, as in "rq0:messages:CannotModifyProxy".
    virtual std::string GetID() const = 0;
    virtual std::u16string GetUnicodeMessageTxt() const { return ToUstringImpl(); }
    virtual quarry::BaseMsgID const& GetBaseMsgIDObj() const = 0;

    static std::string get_error_id(quarry::BaseMsgID const& message);

protected:
    explicit IMsgIDException(quarry::BaseMsgID const& message) : IUserException(message.format()) {}
};

/// The exception that carries a message of class `Message`.
template <class Message, class StandardBase = std::exception, class = void>
class Exception final : public IMsgIDException, public StandardBase {
public:
    explicit Exception(Message const& message)
        : IMsgIDException(message), m_message(message), m_id(get_error_id(message)) {}

    boost::exception_detail::clone_base const* clone() const override { return new Exception(*this); }
    [[noreturn]] void rethrow() const override { throw Exception(*this); }

    char const* what() const noexcept override { return IException::what(); }
    std::string GetID() const override { return m_id; }
    quarry::BaseMsgID const& GetBaseMsgIDObj() const override { return m_message; }

private:
    Message m_message;
    std::string m_id;
};

} // namespace plinth::core::except
