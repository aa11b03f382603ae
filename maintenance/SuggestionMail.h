// The suggestion mail without its page: the hour's limit, the message's
// subject and body, and the send through the installation's mail account.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/os/DateTime.h"

namespace sugerencia {

// The option that holds when the last suggestion went out.
inline constexpr const char* kOpcionUltima = "ULT_SUG_ENVIADA";
inline constexpr const char* kNombreSoporte = "SUPPORT Tallyro";

// Whole minutes between two moments, whichever comes first.
long long MinutosEntre(platform::TDateTime a, platform::TDateTime b);
// A new suggestion goes only when more than 60 whole minutes separate it
// from the last one.
bool Permitida(platform::TDateTime ultima, platform::TDateTime ahora);
// A stored moment text ("yyyy-mm-dd hh:mm:ss", or a day alone); throws
// std::invalid_argument when it is none.
platform::TDateTime LeerMomento(const std::string& texto);

// "Suggestion Tallyro WIN " and the date in the system's short format.
std::string Asunto(platform::TDateTime ahora);
// The memo's text, a line break and "RESPONDRE A:" with the reply address.
std::string Cuerpo(const std::string& memo, const std::string& responder);

// Sends the suggestion to the support address through the mail account of
// the installation ([mail] of data/installation.ini). A missing setting is
// a failure like no connection: nothing is sent. Throws
// platform::ESmtpError; `onWork` runs while it waits.
void Enviar(const std::string& cuerpo, platform::TDateTime ahora, const std::function<void()>& onWork);

// A failure's text for the error log, with the mail password masked.
std::string TextoParaRegistro(const std::exception& e);

}  // namespace sugerencia
