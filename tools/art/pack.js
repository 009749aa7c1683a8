// Packs one folder of PNGs into a sprite sheet: <name>.png and an XML property list of frames.
// Frames keep their file names; trimmed frames record where they sat in the untrimmed image.
// usage: node pack.js SRC_DIR OUT_DIR NAME
"use strict";
const fs = require("fs");
const path = require("path");
const { packAsync } = require("free-tex-packer-core");

const [srcDir, outDir, name] = process.argv.slice(2);

const exporter = {
  fileExt: "plist",
  template: path.join(__dirname, "sheet.plist.mst"),
  allowTrim: true,
  allowRotation: false,
};

const options = {
  textureName: name,
  width: 2048, // a texture size every GLES2 device takes
  height: 2048,
  padding: 2,
  extrude: 0, // the packer's extrude shifts frames; padding alone keeps neighbours apart
  allowRotation: false, // upright frames are simpler for every reader of the sheet
  detectIdentical: false,
  allowTrim: true,
  trimMode: "trim",
  removeFileExtension: false,
  prependFolderName: false,
  packer: "MaxRectsBin",
  packerMethod: "BestShortSideFit",
  exporter,
};

async function main() {
  const files = fs.readdirSync(srcDir).filter((f) => f.endsWith(".png")).sort();
  for (const f of files) {
    if (!/^[a-z0-9_.]+$/.test(f)) throw new Error(`pack: frame name ${f} is not [a-z0-9_.]`);
  }
  const images = files.map((f) => ({ path: f, contents: fs.readFileSync(path.join(srcDir, f)) }));
  const result = await packAsync(images, options);
  const outputs = result.map((r) => r.name);
  if (outputs.length !== 2) throw new Error(`pack: ${name} does not fit one page: ${outputs}`);
  fs.mkdirSync(outDir, { recursive: true });
  for (const item of result) fs.writeFileSync(path.join(outDir, item.name), item.buffer);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
