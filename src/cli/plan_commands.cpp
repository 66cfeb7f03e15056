// The commands that make and describe a model's plan: new, channels.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/model_io.h"
#include "pages/rules/channel_map.h"
#include "pages/rules/model_plan.h"

namespace trimwell::cli {
namespace {

using rules::Flaps;
using rules::ModelChoices;
using rules::Slot;

std::string Lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The word's index in words, letter case aside; a usage error naming the option otherwise.
int Pick(std::string_view option, std::string_view word,
         std::initializer_list<std::string_view> words) {
  const std::string lowered = Lowered(word);
  int index = 0;
  for (std::string_view candidate : words) {
    if (lowered == candidate) return index;
    ++index;
  }
  std::string list;
  for (std::string_view candidate : words)
    list += (list.empty() ? "" : ", ") + std::string(candidate);
  throw UsageError("unknown value \"" + std::string(word) + "\" for " + std::string(option) +
                   "; use one of " + list);
}

Slot PickSlot(std::string_view option, std::string_view word) {
  return static_cast<Slot>(Pick(option, word, {"none", "gear", "flap", "aux2"}));
}

struct Options {
  std::vector<std::string> operands;
  ModelChoices choices;
};

// Options may come before, between or after the operands, as "--opt VALUE" or "--opt=VALUE".
Options ParseNew(std::span<const std::string> args) {
  struct Given {
    std::string option;
    std::string value;
  };
  std::vector<Given> given;
  std::vector<std::string> operands;
  constexpr std::string_view kFlags[] = {"--throttle-hold", "--fm-trims", "--vtail"};
  constexpr std::string_view kValued[] = {
      "--name",  "--swash",        "--gyro",          "--governor",    "--wing",
      "--flaps", "--aileron-mate", "--elevator-mate", "--rudder-mate", "--twin"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      operands.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    if (std::find(std::begin(kFlags), std::end(kFlags), option) != std::end(kFlags)) {
      if (equals != std::string::npos) throw UsageError(option + " takes no value");
      given.push_back({option, {}});
    } else if (std::find(std::begin(kValued), std::end(kValued), option) != std::end(kValued)) {
      if (equals != std::string::npos) {
        given.push_back({option, arg.substr(equals + 1)});
      } else if (i + 1 < args.size()) {
        given.push_back({option, args[++i]});
      } else {
        throw UsageError(option + " needs a value");
      }
    } else {
      throw UsageError("unknown option \"" + arg + "\"");
    }
  }
  if (operands.size() != 2) throw UsageError("expected a model type and a file name");
  ModelType type;
  if (Lowered(operands[0]) == "heli") {
    type = ModelType::Heli;
  } else if (Lowered(operands[0]) == "aero") {
    type = ModelType::Aero;
  } else {
    throw UsageError("unknown model type \"" + operands[0] + "\"; use heli or aero");
  }
  ModelChoices c = rules::DefaultChoices(type);
  for (const Given& g : given) {
    const std::string& o = g.option;
    if (o == "--throttle-hold") {
      c.throttle_hold = true;
    } else if (o == "--fm-trims") {
      c.fm_trims = true;
    } else if (o == "--vtail") {
      c.v_tail = true;
    } else if (o == "--name") {
      c.name = g.value;
    } else if (o == "--swash") {
      c.swash = Pick(o, g.value, {"1", "2-180", "3-120", "3-140", "3-90"});
    } else if (o == "--wing") {
      c.wing = Pick(o, g.value, {"normal", "flaperon", "delta"});
    } else if (o == "--flaps") {
      c.flaps = static_cast<Flaps>(Pick(o, g.value, {"none", "manual", "system"}));
    } else if (o == "--gyro") {
      c.gyro = PickSlot(o, g.value);
    } else if (o == "--governor") {
      c.governor = PickSlot(o, g.value);
    } else if (o == "--aileron-mate") {
      c.aileron_mate = PickSlot(o, g.value);
    } else if (o == "--elevator-mate") {
      c.elevator_mate = PickSlot(o, g.value);
    } else if (o == "--rudder-mate") {
      c.rudder_mate = PickSlot(o, g.value);
    } else if (o == "--twin") {
      c.twin = PickSlot(o, g.value);
    }
  }
  return {std::move(operands), c};
}

void PrintMap(const std::vector<std::string>& map, Output& output) {
  for (const std::string& line : map) output.out << "  " << line << '\n';
}

int RunNew(std::span<const std::string> args, Output& output) {
  const Options options = ParseNew(args);
  if (const std::optional<std::string> refusal = rules::Refusal(options.choices)) {
    output.err << "trimwell-cli new: " << *refusal << "; nothing was written\n";
    return kExitUsage;
  }
  const ModelRecord record = rules::BuildRecord(options.choices);
  const std::string& file = options.operands[1];
  if (!SaveOrReport(record, file, output)) return kExitFailed;
  output.out << file << ": new " << (options.choices.type == ModelType::Heli ? "Heli" : "Aero")
             << " model written\n";
  PrintMap(rules::ChannelMap(record), output);
  return kExitOk;
}

int RunChannels(std::span<const std::string> args, Output& output) {
  if (args.size() != 1) throw UsageError("expected one file");
  const std::optional<ModelRecord> record = LoadOrReport(args[0], output);
  if (!record) return kExitFailed;
  for (const std::string& line : rules::ChannelMap(*record)) output.out << line << '\n';
  return kExitOk;
}

constexpr Command kCommands[] = {
    {"new", "write a new model: the defaults of its type, with the choices given",
     "Usage: trimwell-cli new heli|aero FILE [OPTIONS]\n"
     "\n"
     "Writes a new Heli or Aero model to FILE: the default value of every field, with the\n"
     "choices below set, and prints what each channel carries. A combination the editor\n"
     "would not keep is refused with the conflict named (exit 2) and nothing is written.\n"
     "\n"
     "  --name NAME                     model name: up to 5 of 0..9, A..Z, +, - and space\n"
     "  --gyro gear|aux2|none           the gyro's channel (default aux2)\n"
     "  --throttle-hold                 Throttle Hold on\n"
     "  --fm-trims                      trim values saved by flight mode\n"
     "Heli:\n"
     "  --swash 1|2-180|3-120|3-140|3-90  swash type (default 1)\n"
     "  --governor gear|aux2            the governor's channel\n"
     "Aero:\n"
     "  --wing normal|flaperon|delta    wing type (default normal)\n"
     "  --vtail                         V-Tail (Normal or Flaperon wing)\n"
     "  --flaps manual|system|none      flaps by hand on the Flap channel, or by the flap\n"
     "                                  system (default system)\n"
     "  --aileron-mate gear|flap|aux2   second aileron servo (Normal wing)\n"
     "  --elevator-mate gear|flap|aux2  second elevator servo (Normal or Flaperon, no V-Tail)\n"
     "  --rudder-mate gear|flap|aux2    second rudder servo (no V-Tail)\n"
     "  --twin gear|flap|aux2           second engine (throttle mate)\n"
     "\n"
     "A channel carries one thing: a second servo needs a channel that the gyro, the flaps\n"
     "or another second servo does not use.\n"
     "\n"
     "Example:\n"
     "  trimwell-cli new aero model.dv7 --flaps manual --gyro none --aileron-mate aux2\n",
     RunNew},
    {"channels", "print what each of the seven channels of a model file carries",
     "Usage: trimwell-cli channels FILE\n"
     "\n"
     "Prints the channel map of FILE: one line per channel, numbered 1 to 7, naming what the\n"
     "channel carries (\"2 Left Elevator\", \"5 Gear: Gyro\", \"7 Aux2: unused\").\n",
     RunChannels},
};

}  // namespace

std::span<const Command> PlanCommands() { return kCommands; }

}  // namespace trimwell::cli
