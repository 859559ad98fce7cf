// The local site's request readers: a form body, the cookie header and a multipart upload, each read from the
// input; and what the program's own encoders send, which the site must read back exactly. The input is the
// cookie header up to a line feed, the content type up to the next, then the body.
#include "core/net/PostRequest.h"
#include "platform/net/FormEncoder.h"
#include "site/LocalSiteRequest.h"
#include "site/SiteMultipartForm.h"
#include "support/FuzzInput.h"

#include <string>
#include <vector>

namespace {

using namespace qm;

void checkForm(const std::vector<LocalSiteRequest::Pair>& pairs)
{
    LocalSiteRequest sent;
    const std::string body = FormEncoder::encode(pairs);
    sent.body.assign(body.begin(), body.end());
    if (sent.formValues() != pairs) __builtin_trap();
}

void checkCookies(const LocalSiteRequest& request)
{
    LocalSiteRequest sent;
    sent.headers = {{"cookie", "other=1; session=" + FormEncoder::percentEncode(request.header("cookie"))}};
    if (sent.cookie("session") != FormEncoder::percentEncode(request.header("cookie"))) __builtin_trap();
}

// The program's upload of a caption and a picture, as the site's upload services take it apart.
void checkUpload(const std::string& caption, const std::vector<std::uint8_t>& picture)
{
    PostRequest upload;
    upload.writePostData("message", caption);
    upload.writeFileData("avatar.png", picture, "image/png");
    upload.close();
    const std::optional<std::string> boundary =
        SiteMultipartForm::boundaryOf("multipart/form-data; boundary=" + upload.boundary);
    if (!boundary) __builtin_trap();
    const std::optional<SiteMultipartForm> form = SiteMultipartForm::parse(upload.getPostData(), *boundary);
    if (!form || form->parts().size() != 2) __builtin_trap();
    const SiteMultipartForm::Part* message = form->find("name", "message");
    const SiteMultipartForm::Part* file = form->find("filename", "avatar.png");
    if (!message || message->text() != caption || !file || file->content != picture) __builtin_trap();
}

void readMultipart(const std::string& contentType, const std::vector<std::uint8_t>& body)
{
    const std::optional<std::string> boundary = SiteMultipartForm::boundaryOf(contentType);
    if (!boundary) return;
    const std::optional<SiteMultipartForm> form = SiteMultipartForm::parse(body, *boundary);
    if (!form) return;
    for (const SiteMultipartForm::Part& part : form->parts()) {
        part.disposition("name");
        part.disposition("filename");
        // A part ends where the next delimiter begins.
        const std::string delimiter = "\r\n--" + *boundary;
        if (part.text().find(delimiter) != std::string::npos) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    LocalSiteRequest request;
    request.headers = {{"cookie", input.takeLine()}};
    const std::string contentType = input.takeLine();
    request.body = input.bytes();
    request.cookie("session");
    const std::vector<LocalSiteRequest::Pair> pairs = request.formValues();
    checkForm(pairs);
    checkCookies(request);
    readMultipart(contentType, request.body);
    checkUpload(request.bodyText(), request.body);
    return 0;
}
