// The static doorway to the running preferences store. See PlayerPrefs.h.
#include "platform/prefs/PlayerPrefs.h"

namespace mm {
namespace {
// Passes preference calls on to the store that Use() last set. Reads are answered from the store's
// memory; writes change that memory and reach the save file later, in batches or through Save().
PreferencesStore* gStore = nullptr;  // not owned; the engine owns the store
}  // namespace

void PlayerPrefs::Use(PreferencesStore* _store) { gStore = _store; }
PreferencesStore* PlayerPrefs::Store() { return gStore; }

// A key holding another kind is not converted: a stored float 2.0 read here gives `_def`.
int PlayerPrefs::GetInt(const std::string& _key, int _def) {
  return gStore ? gStore->GetInt(_key, _def) : _def;
}
float PlayerPrefs::GetFloat(const std::string& _key, float _def) {
  return gStore ? gStore->GetFloat(_key, _def) : _def;
}
double PlayerPrefs::GetDouble(const std::string& _key, double _def) {
  return gStore ? gStore->GetDouble(_key, _def) : _def;
}
std::string PlayerPrefs::GetString(const std::string& _key, const std::string& _def) {
  return gStore ? gStore->GetString(_key, _def) : _def;
}
void PlayerPrefs::SetInt(const std::string& _key, int _value) {
  if (gStore) gStore->SetInt(_key, _value);
}
void PlayerPrefs::SetFloat(const std::string& _key, float _value) {
  if (gStore) gStore->SetFloat(_key, _value);
}
void PlayerPrefs::SetDouble(const std::string& _key, double _value) {
  if (gStore) gStore->SetDouble(_key, _value);
}
// Unlike GetString(), a fallback here is a view of the caller's own text, which must outlive the
// result.
std::string_view PlayerPrefs::GetStringView(const std::string& _key, std::string_view _def) {
  const std::string* value = gStore ? gStore->FindString(_key) : nullptr;
  return value ? std::string_view(*value) : _def;
}
// Overwrites without resizing: "abcd" with position 1 and "XY" becomes "aXYd". A missing key, a
// non-string value or a part running past the end changes nothing.
void PlayerPrefs::SetStringPart(const std::string& _key, size_t _pos, std::string_view _part) {
  if (gStore) gStore->SetStringPart(_key, _pos, _part);
}
void PlayerPrefs::SetString(const std::string& _key, std::string_view _value) {
  if (gStore) gStore->SetString(_key, _value);
}
bool PlayerPrefs::HasKey(const std::string& _key) { return gStore && gStore->HasKey(_key); }
std::optional<PrefKind> PlayerPrefs::KindOf(const std::string& _key) {
  return gStore ? gStore->KindOf(_key) : std::nullopt;
}
void PlayerPrefs::DeleteKey(const std::string& _key) {
  if (gStore) gStore->DeleteKey(_key);
}
void PlayerPrefs::DeleteAll() {
  if (gStore) gStore->DeleteAll();
}
// Does nothing while commits are held.
void PlayerPrefs::Save() {
  if (gStore) gStore->Flush();
}
void PlayerPrefs::HoldCommits() {
  if (gStore) gStore->HoldCommits();
}
// Holds nest, so only the release that brings the count to zero commits; a surplus release is
// ignored.
void PlayerPrefs::ReleaseCommits() {
  if (gStore) gStore->ReleaseCommits();
}

}  // namespace mm
