/*
 * Hands pictures decoded by a queue's workers to the texture list, in the order of the requests.
 * Workers run Prepare, which needs only the request and a copy of the device's capabilities;
 * LoadInto and LoadAll take the results and have the list make the textures on the calling thread.
 */
#include "engine/render/cPicturePrefetch.h"

#include <string_view>

#include "engine/render/cResourceManager.h"
#include "engine/render/cTextureList.h"
#include "platform/system/Files.h"

namespace {

// A request with an atlas is decoded ahead even when atFirstUse is set.
bool DecodedAtFirstUse(const cPicturePrefetch::cRequest& request) { return request.atFirstUse && request.atlas.empty(); }

// Decodes one picture as cTexture::Load would, without the device.
plat::PreparedTexture Prepare(const cPicturePrefetch::cRequest& request, const plat::DeviceCaps& caps) {
  plat::PreparedTexture prepared;
  if (DecodedAtFirstUse(request)) return prepared;  // nothing to do ahead
  std::vector<unsigned char> bytes;
  if (plat::ReadWholeFile(request.file, bytes, plat::FileKind::Picture) && !bytes.empty()) {
    plat::PrepareTexture(bytes.data(), bytes.size(), plat::SIZE_DEFAULT, plat::SIZE_DEFAULT,
                         plat::Format(request.format), caps, &prepared);
  } else {
    // The failure travels with the result, so the loading thread meets it in the list's order.
    prepared.info.problem = plat::PictureProblem::Unreadable;
  }
  return prepared;
}

plat::DeviceCaps CurrentCaps() {
  plat::iDevice* device = cResourceManager::GetInstance()->GetDevice();
  return device != nullptr ? device->GetDeviceCaps() : plat::DeviceCaps{};
}

}  // namespace

cPicturePrefetch::cPicturePrefetch(std::vector<cRequest> list, int workers)
    : requests(std::move(list)),
      caps(CurrentCaps()),
      queue(requests.size(), [this](size_t i) { return Prepare(requests[i], caps); }, workers) {}

bool cPicturePrefetch::LoadInto(cTextureList& list, const wchar_t* file, int format, const wchar_t* atlas) {
  if (file == nullptr) return list.Load(file, format, atlas);
  const std::wstring_view description = atlas != nullptr ? atlas : L"";
  size_t found = queue.Next();
  // The search only goes forward: with 3 next and a match at 5, requests 3 and 4 are passed over.
  // Without a match nothing is taken and the queue keeps its place.
  while (found < requests.size() &&
         (requests[found].file != file || requests[found].format != format || requests[found].atlas != description)) {
    ++found;
  }
  if (found >= requests.size()) return list.Load(file, format, atlas);
  plat::PreparedTexture prepared = queue.Take(found);
  if (DecodedAtFirstUse(requests[found])) return list.LoadDeferred(file, format);
  return list.LoadPrepared(file, format, prepared, atlas);
}

bool cPicturePrefetch::LoadAll(cTextureList& list) {
  bool all = true;
  for (size_t i = queue.Next(); i < requests.size(); ++i) {
    const cRequest& request = requests[i];
    plat::PreparedTexture prepared = queue.Take(i);
    const wchar_t* atlas = request.atlas.empty() ? nullptr : request.atlas.c_str();
    // The old value of all comes last, so that one failure does not short-circuit the loads after
    // it.
    all = (DecodedAtFirstUse(request) ? list.LoadDeferred(request.file.c_str(), request.format)
                                      : list.LoadPrepared(request.file.c_str(), request.format, prepared, atlas)) &&
          all;
  }
  return all;
}
