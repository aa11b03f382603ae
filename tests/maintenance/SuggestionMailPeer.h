// The stand-in mail server (tests/peers/smtp_standin.py) for one test:
// started in a temporary folder on a free port of 127.0.0.1, stopped and
// removed when the object goes; reads back the commands and messages it got.
#pragma once
#include <string>
#include <vector>

struct MailCommand {
    std::string name;  // "EHLO", "STARTTLS", "AUTH", "AUTH-RESULT", "MAIL", "RCPT", "DATA"
    bool tls = false;  // TLS was up when it came
    std::string user;  // AUTH-RESULT: the login tried
};

struct ReceivedMail {
    std::string mailFrom;
    std::vector<std::string> rcptTos;
    std::string from;
    std::vector<std::string> toAddresses;
    std::vector<std::string> toNames;
    std::string subject;
    std::vector<std::string> headerNames;
    std::string body;  // decoded, "\n" line ends
    std::string raw;
    std::string authUser;
    bool tls = false;
};

class SuggestionMailPeer {
public:
    // mode: "starttls", "implicit" or "no-starttls".
    explicit SuggestionMailPeer(const std::string& mode = "starttls");
    ~SuggestionMailPeer();
    SuggestionMailPeer(const SuggestionMailPeer&) = delete;
    SuggestionMailPeer& operator=(const SuggestionMailPeer&) = delete;

    int Port() const { return port_; }
    const std::string& CaFile() const { return caFile_; }
    const std::string user = "suggestions@standin.test";
    const std::string password = "mail-S3cret-pass";

    // The [mail] settings pointing at this stand-in; `password` replaces the
    // right one when given.
    std::string Ini(const std::string& support, const std::string& passwordOverride = "") const;

    std::vector<MailCommand> Commands() const;
    std::vector<ReceivedMail> Messages() const;

private:
    std::string mode_;
    std::string dir_;
    std::string caFile_;
    int port_ = 0;
    int pid_ = -1;
    int stdinFd_ = -1;
};
