#include "backend/RequestHandler.h"

#include <cctype>
#include <charconv>
#include <chrono>

#include "backend/ApiError.h"
#include "backend/CloudScriptRegistry.h"
#include "backend/FaultInjector.h"
#include "backend/FlatJson.h"
#include "backend/JsonText.h"
#include "backend/RequestFields.h"
#include "backend/RequestLog.h"
#include "backend/ScriptError.h"
#include "backend/Store.h"
#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"

namespace LocalBackend {

using nlohmann::json;

namespace F = RequestFields;

namespace {

constexpr std::string_view CLIENT_PREFIX = "/Client/";
constexpr std::string_view SERVER_EXECUTE = "/Server/ExecuteCloudScript";
constexpr std::size_t MAX_RECORDED_TEXT = 4096;

std::string Dump(const json& value) {
    return JsonText(value);
}

constexpr std::string_view OK_PREFIX = R"({"code":200,"status":"OK","data":)";

// The service's success envelope around data, written in one piece.
std::string OkEnvelope(const json& data) {
    std::string text;
    text.reserve(256);
    text += OK_PREFIX;
    AppendJson(text, data);
    text += '}';
    return text;
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// Outside text in a log line: control characters replaced, length capped.
void AppendPrintable(std::string& out, std::string_view text, std::size_t max = 120) {
    const std::string_view kept = text.substr(0, max);
    const std::size_t start = out.size();
    out += kept;
    for (std::size_t i = start; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) < 0x20 || out[i] == 0x7F) out[i] = '?';
    if (text.size() > max) out += "...";
}

std::string Printable(std::string_view text, std::size_t max = 120) {
    std::string out;
    AppendPrintable(out, text, max);
    return out;
}

// "application/json", in any case, with or without parameters such as a character set.
bool IsJsonContentType(std::string_view type) {
    constexpr std::string_view JSON = "application/json";
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
    if (type.size() != JSON.size()) return false;
    for (std::size_t i = 0; i < JSON.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(type[i])) != JSON[i]) return false;
    return true;
}

// Compares without an early exit, so the time taken tells nothing about the key.
bool SameSecret(std::string_view given, std::string_view expected) {
    unsigned char differ = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        differ |= static_cast<unsigned char>(given[i] ^ expected[expected.empty() ? 0 : i % expected.size()]);
    return differ == 0 && !expected.empty();
}

int FaultStatus(const Fault& fault, int fallback) {
    return fault.httpStatus > 0 ? fault.httpStatus : fallback;
}

}  // namespace

RequestHandler::RequestHandler(Store& store, const TitleData& titleData, CloudScriptRegistry& functions,
                               FaultInjector& faults, RequestLog& log, HandlerOptions options)
    : faults_(faults),
      log_(log),
      options_(std::move(options)),
      endpoints_(store, titleData, functions, sessions_, options_.titleId, options_.country),
      store_(store) {}

HttpAnswer RequestHandler::Handle(const HttpCall& call) {
    const auto started = std::chrono::steady_clock::now();
    HttpAnswer answer;
    std::string function;
    std::string errorName;
    json body;  // recorded once answered
    std::optional<Fault> fault;
    try {
        const bool serverCall = call.method == "POST" && call.path == SERVER_EXECUTE;
        if (!serverCall &&
            (call.method != "POST" || call.path.compare(0, CLIENT_PREFIX.size(), CLIENT_PREFIX) != 0))
            throw ApiError::NotServed(call.path);
        const auto* endpoint =
            serverCall ? nullptr
                       : ClientEndpoints::Find(std::string_view(call.path).substr(CLIENT_PREFIX.size()));
        if (!serverCall && !endpoint) throw ApiError::NotServed(call.path);
        if (call.body.size() > options_.maxBodyBytes) throw ApiError::BodyTooLarge(options_.maxBodyBytes);
        if (!IsJsonContentType(call.contentType))
            throw ApiError(400, "InvalidContentType", 1144,
                           "The request's content type must be application/json.");

        // Nesting is capped here: every copy and walk of the body below (parameters, player views,
        // the request log) is recursive and so bounded by that cap.
        std::string why;
        if (IsBlank(call.body)) {
            body = json::object();
        } else if (!ParseFlatObject(call.body, body)) {
            body = Engine::Json::TryParse(call.body, &why);
        }
        if (body.is_discarded()) {
            body = call.body.substr(0, MAX_RECORDED_TEXT);
            throw ApiError::InvalidRequestBody("The request body is " + why + ".");
        }
        if (!body.is_object()) throw ApiError::InvalidRequestBody("The request body must be a JSON object.");
        if (serverCall || endpoint->method == &ClientEndpoints::ExecuteCloudScript) {
            auto it = body.find("FunctionName");
            if (it != body.end() && it->is_string()) function = it->get<std::string>();
        }

        fault = faults_.Take(call.path, function);
        if (fault) {
            switch (fault->kind) {
                case FaultKind::ErrorCode:
                    throw ApiError(FaultStatus(*fault, fault->errorName == "ServiceUnavailable" ? 503 : 400),
                                   fault->errorName, fault->errorCode, "Injected fault");
                case FaultKind::DropConnection:
                    answer.status = 0;
                    answer.drop = true;
                    Finish(call, function, std::move(body), answer, "", 0);
                    return answer;
                case FaultKind::NotJson:
                    answer.contentType = "text/html";
                    answer.body = "<html><body>Service temporarily unavailable</body></html>";
                    Finish(call, function, std::move(body), answer, "", 0);
                    return answer;
                case FaultKind::HttpStatusNoBody:
                    answer.status = FaultStatus(*fault, 500);
                    Finish(call, function, std::move(body), answer, "", 0);
                    return answer;
                default:
                    break;
            }
        }

        if (serverCall) {
            answer.body = OkEnvelope(RunServerFunction(call, body, function));
        } else {
            std::string playerId;
            if (endpoint->authenticated) {
                auto player = sessions_.PlayerFor(call.authorization);
                if (!player)
                    throw ApiError::NotAuthenticated(call.authorization.empty()
                                                         ? "This API method does not allow anonymous callers."
                                                         : "The session ticket is not valid.");
                playerId = *player;
            }
            // Written around the data's own text: the data may be large and need not be copied.
            const CallContext context{body, playerId, fault};
            if (endpoint->method == &ClientEndpoints::ExecuteCloudScript) {
                answer.body.reserve(256);
                answer.body += OK_PREFIX;
                AppendCloudScriptData(answer.body, endpoints_.RunCloudScript(context));
                answer.body += '}';
            } else {
                answer.body = OkEnvelope(endpoints_.Run(*endpoint, context));
            }
        }
    } catch (const ApiError& e) {
        answer.status = e.HttpStatus();
        answer.body = Dump(e.Envelope());
        errorName = e.Error();
    } catch (const std::exception& e) {
        Engine::Log::Error("local-backend: internal error in " + Printable(call.path) + ": " + e.what());
        const ApiError internal = ApiError::Internal();
        answer.status = internal.HttpStatus();
        answer.body = Dump(internal.Envelope());
        errorName = internal.Error();
    }
    if (fault && fault->kind == FaultKind::Delay) answer.delayMs = fault->delayMs;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Finish(call, function, std::move(body), answer, errorName, ms);
    return answer;
}

json RequestHandler::RunServerFunction(const HttpCall& call, const json& body, std::string& function) {
    if (options_.secretKey.empty())
        throw ApiError::NotAuthenticated("The Server API is closed: the server has no secret key set.");
    if (!SameSecret(call.secretKey, options_.secretKey))
        throw ApiError::NotAuthenticated("The secret key is missing or not valid.");
    function = F::RequireString(body, "FunctionName");
    const std::string playerId = F::RequireString(body, "PlayFabId");
    if (!store_.GetPlayer(playerId)) throw ApiError::AccountNotFound();
    auto handler = serverFunctions_ != nullptr ? serverFunctions_->Find(function) : std::nullopt;
    if (!handler)
        throw ApiError(400, "CloudScriptNotFound", 1340,
                       "No server function named '" + Printable(function, 64) + "'.");
    static const json NO_PARAMETER;
    const auto it = body.find("FunctionParameter");
    json result;
    result["FunctionName"] = function;
    try {
        result["FunctionResult"] = (*handler)(playerId, it == body.end() ? NO_PARAMETER : *it, store_);
    } catch (const ScriptError& e) {
        result["FunctionResult"] = nullptr;
        result["Error"] = {{"Error", e.Error()}, {"Message", e.what()}};
    }
    return result;
}

HttpAnswer RequestHandler::Refuse(const HttpCall& call, const ApiError& error) {
    HttpAnswer answer;
    answer.status = error.HttpStatus();
    answer.body = Dump(error.Envelope());
    Finish(call, "", nullptr, answer, error.Error(), 0);
    return answer;
}

void RequestHandler::Finish(const HttpCall& call, const std::string& function, json body,
                            const HttpAnswer& answer, const std::string& errorName, double milliseconds) {
    if (log_.Enabled()) log_.Add({call.path, std::move(body), function, answer.status}, call.body.size());
    if (!options_.logRequests) return;
    std::string line;
    line.reserve(128);
    line += "local-backend: ";
    AppendPrintable(line, call.method, 16);
    line += ' ';
    AppendPrintable(line, call.path);
    if (!function.empty()) {
        line += ' ';
        AppendPrintable(line, function, 64);
    }
    char number[32];
    if (answer.drop) {
        line += " dropped";
    } else {
        line += ' ';
        line.append(number, std::to_chars(number, number + sizeof number, answer.status).ptr);
        if (!errorName.empty()) {
            line += ' ';
            AppendPrintable(line, errorName, 64);
        }
    }
    // Fixed with two decimals, as printf's "%.2f" writes it.
    line += ' ';
    const auto time =
        std::to_chars(number, number + sizeof number, milliseconds, std::chars_format::fixed, 2);
    if (time.ec == std::errc()) line.append(number, time.ptr);
    line += " ms";
    if (answer.delayMs > 0) line += " +" + std::to_string(answer.delayMs) + " ms delay";
    Engine::Log::Message(line);
}

}  // namespace LocalBackend
