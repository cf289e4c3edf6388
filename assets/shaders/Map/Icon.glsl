uniform sampler2D _IconTex;

vec4 Shade() {
    return texture(_IconTex, v_uv) * v_color;
}
